#include "document/two_part_pass.h"

#include <algorithm>
#include <cstring>

namespace inkpeek::document {
namespace {

// The start of the line after the first end byte in the window's second half
// that has a byte after it (which tells whether an LF goes with a CR); 0 when
// there is none.
std::size_t SecondPartStart(std::span<const std::uint8_t> bytes, LineEnds lineEnds) {
  const std::size_t middle = bytes.size() / 9 * 5;
  if (bytes.size() < 2 || middle + 1 >= bytes.size()) return 0;
  const auto* found = static_cast<const std::uint8_t*>(
      std::memchr(bytes.data() + middle, EndByte(lineEnds), bytes.size() - 1 - middle));
  if (found == nullptr) return 0;
  return StartAfterEnd(bytes.data(), static_cast<std::size_t>(found - bytes.data()), lineEnds);
}

// Goes on from `passed` one line (or piece of a long line) at a time up to
// `to`, a line start, reading no further than `end`. False when it cannot get
// there: `ends` fills first. `passed` always tells how far it went.
bool PassOnTo(const std::uint8_t* text, std::size_t to, std::size_t end, const TwoPartPass& pass,
              ShortLines& passed) {
  while (passed.Next < to) {
    if (passed.Groups == pass.GroupEnds.size()) return false;
    const LongLine line = PassLongLine(text, passed.Next, end, EndByte(pass.Endings), pass.Pieces);
    if (!line.Known) return false;
    const std::size_t next =
        line.Piece ? line.Last + 1 : StartAfterEnd(text, line.Last, pass.Endings);
    if (next > to) return false;
    passed.Next = next;
    if (++passed.Lines == pass.GroupSize) {
      pass.GroupEnds[passed.Groups++] = pass.Base + passed.Next;
      passed.Lines = 0;
    }
  }
  return true;
}

}  // namespace

void ScanFirstPart(std::span<const std::uint8_t> bytes, void* context) {
  auto& pass = *static_cast<TwoPartPass*>(context);
  const std::size_t second = SecondPartStart(bytes, pass.Endings);
  const std::size_t end = second != 0 ? second : bytes.size();
  pass.First = ScanShortLines(bytes.data(), 0, end, pass.Endings, pass.Pieces, pass.GroupSize,
                              pass.Done, pass.Base, pass.GroupEnds);
  pass.FirstReachedSecond = second != 0 && pass.First.Groups < pass.GroupEnds.size() &&
                            PassOnTo(bytes.data(), second, bytes.size(), pass, pass.First);
  pass.FirstEnd = second;
}

void ScanSecondPart(std::span<const std::uint8_t> bytes, void* context) {
  auto& pass = *static_cast<TwoPartPass*>(context);
  pass.SecondStart = SecondPartStart(bytes, pass.Endings);
  if (pass.SecondStart == 0) return;
  pass.Second = RecordLineStarts(bytes.data(), pass.SecondStart, bytes.size(), pass.Endings,
                                 pass.Pieces, pass.Starts);
}

ShortLines JoinParts(TwoPartPass& pass) {
  ShortLines joined = pass.First;
  if (!pass.FirstReachedSecond || pass.FirstEnd != pass.SecondStart ||
      joined.Groups == pass.GroupEnds.size()) {
    return joined;
  }
  const std::uint64_t lines = pass.Second.Count;
  const std::uint64_t size = pass.GroupSize;
  // Line k (counted from 1) of the second part ends a group when the lines
  // left over before it and k make a whole number of groups.
  std::uint64_t groupsJoined = 0;
  for (std::uint64_t k = size - joined.Lines; k <= lines; k += size) {
    pass.GroupEnds[joined.Groups++] = pass.Base + pass.Starts[k - 1];
    ++groupsJoined;
    if (joined.Groups == pass.GroupEnds.size()) return {joined.Groups, 0, pass.Starts[k - 1]};
    if (size > lines - k) break;  // no further group ends here (and k + size might wrap)
  }
  joined.Lines = joined.Lines + lines - groupsJoined * size;
  if (lines > 0) joined.Next = pass.Second.Next;
  return joined;
}

}  // namespace inkpeek::document
