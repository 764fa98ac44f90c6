#include "document/file_layer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "document/two_part_pass.h"

namespace inkpeek::document {
namespace {

using platform::DosHandle;
using platform::DosResult;

// Reads are large, so that a big file costs few system calls; the pieces a
// caller sees stay 4,096 bytes at most. One spare byte takes the NUL that
// NextLine puts after a line.
constexpr std::size_t kBufferSize = 64 * 1024;
static_assert(kBufferSize >= kLineEndsSample,
              "one read must take in what the line ends are decided by");
constexpr std::uint8_t kCtrlZ = 0x1A;

// How the line reader cuts long lines in a file of these line ends and this
// encoding: the fast scans must cut them the same way.
PieceRule PiecesOf(LineEnds ends, TextEncoding encoding) {
  return {kMaxLinePiece, TakesCarriageReturnBefore(ends), encoding == TextEncoding::kUtf8};
}

struct ViewPass {
  LineEnds lineEnds;
  PieceRule pieces;
  std::uint64_t groupSize;
  std::uint64_t done;
  FileOffset base;
  std::span<FileOffset> ends;
  ShortLines passed;
};

void ScanView(std::span<const std::uint8_t> bytes, void* context) {
  auto& pass = *static_cast<ViewPass*>(context);
  pass.passed = ScanShortLines(bytes.data(), 0, bytes.size(), pass.lineEnds, pass.pieces,
                               pass.groupSize, pass.done, pass.base, pass.ends);
}

// The most line starts the second part of a view records (4 MiB of them).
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

FileLayer::FileSlot* FileLayer::SlotOf(DosHandle handle) {
  for (auto& slot : table_) {
    if ((slot.handle & 0xFF) == (handle & 0xFF) && slot.handle != 0) return &slot;
  }
  return nullptr;
}

FileLayer::FileSlot* FileLayer::FreeSlot() {
  for (auto& slot : table_) {
    if (slot.handle == 0) return &slot;
  }
  return nullptr;
}

DosResult<DosHandle> FileLayer::OpenFile(const std::string& path, platform::Access access) {
  if (FreeSlot() == nullptr) return DosResult<DosHandle>::failure(kNoFreeSlot);
  const auto opened = dos_.open(path, access);
  if (!opened) return opened;
  return AdoptFile(opened.value(), access);
}

DosResult<DosHandle> FileLayer::AdoptFile(DosHandle opened, platform::Access access) {
  FileSlot* free = FreeSlot();
  platform::MemoryBlock storage =
      free != nullptr ? memory_.allocate(kBufferSize + 1) : platform::MemoryBlock();
  if (!storage) {
    dos_.close(opened);
    return DosResult<DosHandle>::failure(free == nullptr ? kNoFreeSlot : 0);
  }
  *free = FileSlot{};
  free->handle = opened;
  free->mode = access;
  free->buffer.storage = std::move(storage);
  DecideLineEnds(free->handle);
  return DosResult<DosHandle>::success(opened);
}

void FileLayer::DecideLineEnds(DosHandle handle) {
  FileSlot* slot = SlotOf(handle);
  if (slot == nullptr) return;
  SeekFile(handle, platform::SeekFrom::kStart, 0);
  LineBuffer& buffer = slot->buffer;
  Refill(*slot);
  buffer.ends = document::DecideLineEnds({buffer.storage.get(), buffer.count});
  buffer.encoding = DecideTextEncoding({buffer.storage.get(), buffer.count});
}

TextEncoding FileLayer::EncodingOf(DosHandle handle) {
  const FileSlot* slot = SlotOf(handle);
  return slot != nullptr ? slot->buffer.encoding : TextEncoding::kCodePage;
}

LineEnds FileLayer::LineEndsOf(DosHandle handle) {
  const FileSlot* slot = SlotOf(handle);
  return slot != nullptr ? slot->buffer.ends : LineEnds::kDos;
}

DosResult<bool> FileLayer::CloseFile(DosHandle handle) {
  if (handle == 0) return DosResult<bool>::failure(kHandleZero);
  if (FileSlot* slot = SlotOf(handle)) *slot = FileSlot{};
  return dos_.close(handle);
}

DosResult<FileOffset> FileLayer::SeekFile(DosHandle handle, platform::SeekFrom from,
                                          std::int64_t offset) {
  FileSlot* slot = SlotOf(handle);
  if (slot == nullptr) return dos_.seek(handle, from, offset);
  LineBuffer& buffer = slot->buffer;
  Restore(buffer);
  // The system's position lies `count` bytes beyond the logical one.
  if (from == platform::SeekFrom::kCurrent) offset -= static_cast<std::int64_t>(buffer.count);
  buffer.position = buffer.count = 0;
  buffer.ended = false;
  buffer.viewStalled = false;
  buffer.readError = 0;
  const auto moved = dos_.seek(handle, from, offset);
  if (moved) buffer.offset = moved.value();
  return moved;
}

void FileLayer::Restore(LineBuffer& buffer) {
  if (buffer.patched) buffer.storage[*buffer.patched] = buffer.patchedByte;
  buffer.patched.reset();
}

void FileLayer::Refill(FileSlot& slot) {
  LineBuffer& buffer = slot.buffer;
  std::uint8_t* data = buffer.storage.get();
  std::memmove(data, data + buffer.position, buffer.count);
  buffer.position = 0;
  const auto got = dos_.read(slot.handle, {data + buffer.count, kBufferSize - buffer.count});
  if (!got) {
    buffer.readError = got.error();
    buffer.ended = true;
    return;
  }
  buffer.ended = got.value() < kBufferSize - buffer.count;
  buffer.count += got.value();
}

Line FileLayer::Consume(LineBuffer& buffer, std::size_t length, std::size_t ending) {
  Line line{buffer.storage.get() + buffer.position, static_cast<std::uint16_t>(length),
            buffer.offset, buffer.offset + length + ending};
  buffer.position += length + ending;
  buffer.count -= length + ending;
  buffer.offset = line.next;
  ++buffer.linesRead;
  return line;
}

Line FileLayer::ConsumePiece(LineBuffer& buffer) {
  const std::uint8_t* unread = buffer.storage.get() + buffer.position;
  const std::size_t length = buffer.encoding == TextEncoding::kUtf8
                                 ? WholeCharacterPiece(unread, buffer.count, kMaxLinePiece)
                                 : kMaxLinePiece;
  return Consume(buffer, length, 0);
}

ReadResult FileLayer::ReadLine(DosHandle handle) {
  FileSlot* slot = SlotOf(handle);
  if (slot == nullptr) return {};
  LineBuffer& buffer = slot->buffer;
  Restore(buffer);
  for (;;) {
    const std::uint8_t* unread = buffer.storage.get() + buffer.position;
    // A line of up to 4,096 bytes and its end: look one byte past a full piece
    // (two in Unix text, where a CR before the LF belongs to the end).
    const bool crBefore = TakesCarriageReturnBefore(buffer.ends);
    const std::size_t window = std::min(buffer.count, kMaxLinePiece + (crBefore ? 2 : 1));
    const auto* end =
        static_cast<const std::uint8_t*>(std::memchr(unread, EndByte(buffer.ends), window));
    if (end != nullptr && crBefore) {
      const auto length = static_cast<std::size_t>(end - unread);
      const std::size_t ending = length > 0 && unread[length - 1] == kCarriageReturn ? 2 : 1;
      const std::size_t text = length + 1 - ending;
      if (text <= kMaxLinePiece) return {Consume(buffer, text, ending), buffer.readError};
      end = nullptr;  // 4,097 bytes before the LF: the line's first piece comes first
    }
    if (end != nullptr) {
      const auto length = static_cast<std::size_t>(end - unread);
      const bool lfKnown = length + 1 < buffer.count || buffer.ended;
      if (lfKnown) {
        const bool lf = length + 1 < buffer.count && unread[length + 1] == kLineFeed;
        return {Consume(buffer, length, lf ? 2 : 1), buffer.readError};
      }
    } else if (buffer.count > kMaxLinePiece + (crBefore && !buffer.ended ? 1 : 0)) {
      return {ConsumePiece(buffer), buffer.readError};
    } else if (buffer.ended) {
      if (buffer.count == 0) return {std::nullopt, buffer.readError};
      // The last line of the file, without an end; a final Ctrl-Z is not text.
      const std::size_t length = buffer.count - (unread[buffer.count - 1] == kCtrlZ ? 1 : 0);
      Line line = Consume(buffer, length, buffer.count - length);
      return {line, buffer.readError};
    }
    Refill(*slot);
  }
}

std::span<const std::uint8_t> FileLayer::TakeLinesAsPrinted(DosHandle handle) {
  FileSlot* slot = SlotOf(handle);
  if (slot == nullptr || slot->buffer.ends != LineEnds::kDos) return {};
  LineBuffer& buffer = slot->buffer;
  Restore(buffer);
  // Lines as long as a piece ahead are read in first, so that a run is long.
  if (buffer.count <= kMaxLinePiece + 1 && !buffer.ended) Refill(*slot);
  const ShortLines run = ScanLinesAsPrinted(buffer.storage.get(), buffer.position,
                                            buffer.position + buffer.count, kMaxLinePiece);
  const std::span<const std::uint8_t> taken{buffer.storage.get() + buffer.position,
                                            run.next - buffer.position};
  PassOver(buffer, run.next, run.lines);
  return taken;
}

void FileLayer::PassOver(LineBuffer& buffer, std::size_t to, std::uint64_t lines) {
  const std::size_t bytes = to - buffer.position;
  buffer.position = to;
  buffer.count -= bytes;
  buffer.offset += bytes;
  buffer.linesRead += lines;
}

// Takes what the fast scan can: lines that end inside the buffer's whole
// 64-byte blocks, no longer than a piece. It leaves ReadLine what needs its
// care: a line longer than a piece, or the last bytes of the buffer, where a
// CR's LF may still be unread.
PassResult FileLayer::PassShortLines(LineBuffer& buffer, std::uint64_t groupSize,
                                     std::uint64_t done, std::span<FileOffset> ends) {
  const FileOffset base = buffer.offset - buffer.position;
  const ShortLines passed = ScanShortLines(
      buffer.storage.get(), buffer.position, buffer.position + buffer.count, buffer.ends,
      PiecesOf(buffer.ends, buffer.encoding), groupSize, done, base, ends);
  PassOver(buffer, passed.next, passed.groups * groupSize + passed.lines - done);
  return {passed.groups, passed.lines, buffer.offset};
}

// Once the buffer is used up, the fast scan goes on over the file's bytes
// where they lie, a view at a time, as far as its lines are short; the buffer
// is dropped and the reading goes on after them. False when nothing was
// passed that way: no view is offered, the lines ahead are long, or the file
// shrank under the view (what it found then is dropped).
bool FileLayer::PassViewed(FileSlot& slot, std::uint64_t groupSize, std::uint64_t done,
                           std::span<FileOffset> ends, PassResult& passed) {
  LineBuffer& buffer = slot.buffer;
  if (buffer.ended || buffer.viewStalled || buffer.count > kMaxLinePiece + 1) return false;
  // A view goes in two parts when the groups asked for are expected to take
  // many bytes; how long the lines are is judged by those passed so far.
  const std::uint64_t bytesPerLine =
      buffer.linesRead > 0 ? std::max<std::uint64_t>(1, buffer.offset / buffer.linesRead) : 0;
  const std::size_t length =
      BytesForGroups(bytesPerLine, groupSize, ends.size(), done, 2 * sizes_.view);
  const std::optional<ShortLines> viewed =
      length >= sizes_.inTwoPartsFrom
          ? ScanViewInTwo(slot, length, bytesPerLine, groupSize, done, ends)
          : ScanViewWhole(slot, groupSize, done, ends);
  if (!viewed || viewed->next == 0) {
    buffer.viewStalled = true;
    return false;
  }
  buffer.position = buffer.count = 0;
  buffer.offset += viewed->next;
  buffer.readError = 0;
  dos_.seek(slot.handle, platform::SeekFrom::kStart, static_cast<std::int64_t>(buffer.offset));
  buffer.linesRead += viewed->groups * groupSize + viewed->lines - done;
  passed = {viewed->groups, viewed->lines, buffer.offset};
  return true;
}

std::optional<ShortLines> FileLayer::ScanViewWhole(const FileSlot& slot, std::uint64_t groupSize,
                                                   std::uint64_t done, std::span<FileOffset> ends) {
  ViewPass pass{slot.buffer.ends,
                PiecesOf(slot.buffer.ends, slot.buffer.encoding),
                groupSize,
                done,
                slot.buffer.offset,
                ends,
                {}};
  if (!dos_.scanView(slot.handle, slot.buffer.offset, sizes_.view, ScanView, &pass)) {
    return std::nullopt;
  }
  return pass.passed;
}

// Both parts of the view are scanned at once; the second records every line
// start, as many as its lines are expected to be and some to spare. Without
// memory for them the view is passed whole.
std::optional<ShortLines> FileLayer::ScanViewInTwo(const FileSlot& slot, std::size_t length,
                                                   std::uint64_t bytesPerLine,
                                                   std::uint64_t groupSize, std::uint64_t done,
                                                   std::span<FileOffset> ends) {
  const LineBuffer& buffer = slot.buffer;
  const std::span<std::uint32_t> starts = RoomForLineStarts(std::min<std::size_t>(
      kMostLineStarts, length / 2 / std::max<std::uint64_t>(1, bytesPerLine) * 3 / 2 + 4096));
  if (starts.empty()) return ScanViewWhole(slot, groupSize, done, ends);
  TwoPartPass pass;
  pass.lineEnds = buffer.ends;
  pass.pieces = PiecesOf(buffer.ends, buffer.encoding);
  pass.groupSize = groupSize;
  pass.done = done;
  pass.base = buffer.offset;
  pass.ends = ends;
  pass.starts = starts;
  if (!dos_.scanViewInTwo(slot.handle, buffer.offset, length, ScanFirstPart, ScanSecondPart,
                          &pass)) {
    return std::nullopt;
  }
  return JoinParts(pass);
}

std::span<std::uint32_t> FileLayer::RoomForLineStarts(std::size_t count) {
  if (lineStartsCount_ < count) {
    lineStarts_ = memory_.allocate<std::uint32_t>(count);
    lineStartsCount_ = lineStarts_ ? count : 0;
  }
  return {lineStarts_.get(), std::min(count, lineStartsCount_)};
}

PassResult FileLayer::PassLineGroups(DosHandle handle, std::uint64_t groupSize,
                                     std::span<FileOffset> ends) {
  FileSlot* slot = SlotOf(handle);
  if (slot == nullptr || groupSize == 0) return {};
  LineBuffer& buffer = slot->buffer;
  Restore(buffer);
  PassResult result;
  while (result.groups < ends.size()) {
    const PassResult scanned =
        PassShortLines(buffer, groupSize, result.lines, ends.subspan(result.groups));
    if (scanned.groups > 0 || scanned.lines != result.lines) buffer.viewStalled = false;
    result.groups += scanned.groups;
    result.lines = scanned.lines;
    if (result.groups == ends.size()) break;
    PassResult viewed;
    if (PassViewed(*slot, groupSize, result.lines, ends.subspan(result.groups), viewed)) {
      result.groups += viewed.groups;
      result.lines = viewed.lines;
      continue;
    }
    const auto line = ReadLine(handle).line;
    if (!line) break;
    if (++result.lines == groupSize) {
      ends[result.groups++] = line->next;
      result.lines = 0;
    }
  }
  result.next = buffer.offset;
  return result;
}

bool FileLayer::PassWithLessMemory() {
  constexpr std::size_t kLeanView = 1 << 20;
  if (sizes_.view <= kLeanView && lineStartsCount_ == 0) return false;
  lineStarts_.reset();
  lineStartsCount_ = 0;
  sizes_.view = std::min(sizes_.view, kLeanView);
  sizes_.inTwoPartsFrom = std::numeric_limits<std::size_t>::max();
  return true;
}

std::uint64_t FileLayer::LinesRead(DosHandle handle) {
  const FileSlot* slot = SlotOf(handle);
  return slot != nullptr ? slot->buffer.linesRead : 0;
}

ReadResult FileLayer::NextLine(DosHandle handle) {
  ReadResult result = ReadLine(handle);
  if (!result.line) return result;
  LineBuffer& buffer = SlotOf(handle)->buffer;
  const auto at =
      static_cast<std::size_t>(result.line->text - buffer.storage.get()) + result.line->length;
  if (at >= buffer.position) {
    buffer.patched = at;
    buffer.patchedByte = buffer.storage[at];
  }
  buffer.storage[at] = 0;
  return result;
}

}  // namespace inkpeek::document
