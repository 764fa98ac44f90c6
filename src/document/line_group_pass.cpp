#include "document/line_group_pass.h"

#include <algorithm>
#include <limits>

#include "document/two_part_pass.h"

namespace inkpeek::document {
namespace {

struct WindowPass {
  LineEnds Endings;
  PieceRule Pieces;
  std::uint64_t GroupSize;
  std::uint64_t Done;
  FileOffset Base;
  std::span<FileOffset> GroupEnds;
  ShortLines Passed;
};

void ScanWindow(std::span<const std::uint8_t> bytes, void* context) {
  auto& pass = *static_cast<WindowPass*>(context);
  pass.Passed = ScanShortLines(bytes.data(), 0, bytes.size(), pass.Endings, pass.Pieces,
                               pass.GroupSize, pass.Done, pass.Base, pass.GroupEnds);
}

// The most line starts the second part of a window records (4 MiB of them).
constexpr std::size_t kMostLineStarts = 1 << 20;

// About how many bytes `groups` groups of lines take, `done` lines of the
// first passed already, judged by the lines passed so far (`bytesPerLine`),
// and at most `most`.
std::size_t BytesForGroups(std::uint64_t bytesPerLine, std::uint64_t groupSize, std::size_t groups,
                           std::uint64_t done, std::size_t most) {
  const double lines =
      static_cast<double>(groupSize) * static_cast<double>(groups) - static_cast<double>(done);
  const double bytes = static_cast<double>(bytesPerLine) * lines;
  return bytes >= static_cast<double>(most) ? most : static_cast<std::size_t>(bytes);
}

}  // namespace

// Takes what the fast scan can: lines that end inside the buffer's whole
// 64-byte blocks, no longer than a piece. It leaves ReadLine what needs its
// care: a line longer than a piece, or the last bytes of the buffer, where a
// CR's LF may still be unread.
PassResult LineGroupPass::PassShortLines(std::uint64_t groupSize, std::uint64_t done,
                                         std::span<FileOffset> ends) {
  const LineBuffer& buffer = reader_.Buffer();
  const FileOffset base = buffer.Offset - buffer.Position;
  const ShortLines passed = ScanShortLines(
      buffer.Storage.get(), buffer.Position, buffer.Position + buffer.Count, buffer.Ends,
      PiecesOf(buffer.Ends, buffer.Encoding), groupSize, done, base, ends);
  reader_.PassOver(passed.Next, passed.Groups * groupSize + passed.Lines - done);
  return {passed.Groups, passed.Lines, buffer.Offset};
}

// Once the buffer is used up, the fast scan goes on over the file's bytes
// where they lie, a mapped window at a time, as far as its lines are short;
// the buffer is dropped and the reading goes on after them. False when
// nothing was passed that way: no window is offered, the lines ahead are
// long, or the file shrank under the window (what it found then is dropped).
bool LineGroupPass::PassWindowed(std::uint64_t groupSize, std::uint64_t done,
                                 std::span<FileOffset> ends, PassResult& passed) {
  const LineBuffer& buffer = reader_.Buffer();
  if (buffer.Ended || buffer.WindowStalled || buffer.Count > kMaxLinePiece + 1) return false;
  // A window goes in two parts when the groups asked for are expected to take
  // many bytes; how long the lines are is judged by those passed so far.
  const std::uint64_t bytesPerLine =
      buffer.LinesRead > 0 ? std::max<std::uint64_t>(1, buffer.Offset.Value() / buffer.LinesRead)
                           : 0;
  const std::size_t length =
      BytesForGroups(bytesPerLine, groupSize, ends.size(), done, 2 * sizes_.Window);
  const std::optional<ShortLines> scanned =
      length >= sizes_.InTwoPartsFrom ? ScanWindowInTwo(length, bytesPerLine, groupSize, done, ends)
                                      : ScanWindowWhole(groupSize, done, ends);
  if (!scanned || scanned->Next == 0) {
    reader_.NoteWindowStalled(true);
    return false;
  }
  reader_.PassWindow(scanned->Next, scanned->Groups * groupSize + scanned->Lines - done);
  passed = {scanned->Groups, scanned->Lines, buffer.Offset};
  return true;
}

std::optional<ShortLines> LineGroupPass::ScanWindowWhole(std::uint64_t groupSize,
                                                         std::uint64_t done,
                                                         std::span<FileOffset> ends) {
  const LineBuffer& buffer = reader_.Buffer();
  WindowPass pass{
      buffer.Ends, PiecesOf(buffer.Ends, buffer.Encoding), groupSize, done, buffer.Offset, ends,
      {}};
  if (!reader_.Files().ScanWindow(reader_.Handle(), buffer.Offset, sizes_.Window, ScanWindow,
                                  &pass)) {
    return std::nullopt;
  }
  return pass.Passed;
}

// Both parts of the window are scanned at once; the second records every line
// start, as many as its lines are expected to be and some to spare. Without
// memory for them the window is passed whole.
std::optional<ShortLines> LineGroupPass::ScanWindowInTwo(std::size_t length,
                                                         std::uint64_t bytesPerLine,
                                                         std::uint64_t groupSize,
                                                         std::uint64_t done,
                                                         std::span<FileOffset> ends) {
  const LineBuffer& buffer = reader_.Buffer();
  const std::span<std::uint32_t> starts = RoomForLineStarts(std::min<std::size_t>(
      kMostLineStarts, length / 2 / std::max<std::uint64_t>(1, bytesPerLine) * 3 / 2 + 4096));
  if (starts.empty()) return ScanWindowWhole(groupSize, done, ends);
  TwoPartPass pass;
  pass.Endings = buffer.Ends;
  pass.Pieces = PiecesOf(buffer.Ends, buffer.Encoding);
  pass.GroupSize = groupSize;
  pass.Done = done;
  pass.Base = buffer.Offset;
  pass.GroupEnds = ends;
  pass.Starts = starts;
  if (!reader_.Files().ScanWindowInTwo(reader_.Handle(), buffer.Offset, length, ScanFirstPart,
                                       ScanSecondPart, &pass)) {
    return std::nullopt;
  }
  return JoinParts(pass);
}

std::span<std::uint32_t> LineGroupPass::RoomForLineStarts(std::size_t count) {
  if (lineStartsCount_ < count) {
    lineStarts_ = memory_.Allocate<std::uint32_t>(count);
    lineStartsCount_ = lineStarts_ ? count : 0;
  }
  return {lineStarts_.get(), std::min(count, lineStartsCount_)};
}

PassResult LineGroupPass::PassLineGroups(std::uint64_t groupSize, std::span<FileOffset> ends) {
  if (!reader_.IsOpen() || groupSize == 0) return {};
  PassResult result;
  while (result.Groups < ends.size()) {
    const PassResult scanned = PassShortLines(groupSize, result.Lines, ends.subspan(result.Groups));
    if (scanned.Groups > 0 || scanned.Lines != result.Lines) reader_.NoteWindowStalled(false);
    result.Groups += scanned.Groups;
    result.Lines = scanned.Lines;
    if (result.Groups == ends.size()) break;
    PassResult windowed;
    if (PassWindowed(groupSize, result.Lines, ends.subspan(result.Groups), windowed)) {
      result.Groups += windowed.Groups;
      result.Lines = windowed.Lines;
      continue;
    }
    const auto line = reader_.ReadLine().Read;
    if (!line) break;
    if (++result.Lines == groupSize) {
      ends[result.Groups++] = line->Next;
      result.Lines = 0;
    }
  }
  result.Next = reader_.Buffer().Offset;
  return result;
}

bool LineGroupPass::PassWithLessMemory() {
  constexpr std::size_t kLeanWindow = 1 << 20;
  if (sizes_.Window <= kLeanWindow && lineStartsCount_ == 0) return false;
  lineStarts_.reset();
  lineStartsCount_ = 0;
  sizes_.Window = std::min(sizes_.Window, kLeanWindow);
  sizes_.InTwoPartsFrom = std::numeric_limits<std::size_t>::max();
  return true;
}

}  // namespace inkpeek::document
