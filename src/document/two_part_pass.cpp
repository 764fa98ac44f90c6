#include "document/two_part_pass.h"

#include <algorithm>
#include <cstring>

namespace inkpeek::document {
namespace {

// The start of the line after the first end byte in the view's second half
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
  while (passed.next < to) {
    if (passed.groups == pass.ends.size()) return false;
    const LongLine line = PassLongLine(text, passed.next, end, EndByte(pass.lineEnds), pass.pieces);
    if (!line.known) return false;
    const std::size_t next =
        line.piece ? line.last + 1 : StartAfterEnd(text, line.last, pass.lineEnds);
    if (next > to) return false;
    passed.next = next;
    if (++passed.lines == pass.groupSize) {
      pass.ends[passed.groups++] = pass.base + passed.next;
      passed.lines = 0;
    }
  }
  return true;
}

}  // namespace

void ScanFirstPart(std::span<const std::uint8_t> bytes, void* context) {
  auto& pass = *static_cast<TwoPartPass*>(context);
  const std::size_t second = SecondPartStart(bytes, pass.lineEnds);
  const std::size_t end = second != 0 ? second : bytes.size();
  pass.first = ScanShortLines(bytes.data(), 0, end, pass.lineEnds, pass.pieces, pass.groupSize,
                              pass.done, pass.base, pass.ends);
  pass.firstReachedSecond = second != 0 && pass.first.groups < pass.ends.size() &&
                            PassOnTo(bytes.data(), second, bytes.size(), pass, pass.first);
  pass.firstEnd = second;
}

void ScanSecondPart(std::span<const std::uint8_t> bytes, void* context) {
  auto& pass = *static_cast<TwoPartPass*>(context);
  pass.secondStart = SecondPartStart(bytes, pass.lineEnds);
  if (pass.secondStart == 0) return;
  pass.second = RecordLineStarts(bytes.data(), pass.secondStart, bytes.size(), pass.lineEnds,
                                 pass.pieces, pass.starts);
}

ShortLines JoinParts(TwoPartPass& pass) {
  ShortLines joined = pass.first;
  if (!pass.firstReachedSecond || pass.firstEnd != pass.secondStart ||
      joined.groups == pass.ends.size()) {
    return joined;
  }
  const std::uint64_t lines = pass.second.count;
  const std::uint64_t size = pass.groupSize;
  // Line k (counted from 1) of the second part ends a group when the lines
  // left over before it and k make a whole number of groups.
  std::uint64_t groupsJoined = 0;
  for (std::uint64_t k = size - joined.lines; k <= lines; k += size) {
    pass.ends[joined.groups++] = pass.base + pass.starts[k - 1];
    ++groupsJoined;
    if (joined.groups == pass.ends.size()) return {joined.groups, 0, pass.starts[k - 1]};
    if (size > lines - k) break;  // no further group ends here (and k + size might wrap)
  }
  joined.lines = joined.lines + lines - groupsJoined * size;
  if (lines > 0) joined.next = pass.second.next;
  return joined;
}

}  // namespace inkpeek::document
