#pragma once
// Passing over a view's short lines in two parts at once, one on each
// processor, with exactly the result of one pass from its start.
//
// Where a group ends depends on every line before it, so the part that
// starts in the view's middle cannot know its group ends before the first
// part is done. It starts at a line start it can be sure of (after the first
// line end from the middle on: every end byte ends a line, pieces of long lines
// never end at one) and records where each of its lines starts. The first part
// passes as usual up to that line start; the lines it left over in its last
// group tell which of the recorded starts end the groups that follow.

#include <cstddef>
#include <cstdint>
#include <span>

#include "document/short_lines.h"

namespace inkpeek::document {

struct TwoPartPass {
  // What both parts are given.
  LineEnds lineEnds = LineEnds::kDos;
  PieceRule pieces;
  std::uint64_t groupSize = 1;
  std::uint64_t done = 0;           // lines of the group already passed before the view
  FileOffset base = 0;              // the file offset of the view's first byte
  std::span<FileOffset> ends;       // the first part's group ends, then the joined ones
  std::span<std::uint32_t> starts;  // the second part's line starts, from the view's start

  // What each part found, written by that part alone.
  alignas(64) ShortLines first;
  std::size_t firstEnd = 0;  // where the first part stopped, when it reached the second
  bool firstReachedSecond = false;
  alignas(64) LineStarts second;
  std::size_t secondStart = 0;  // 0: the view has no second part
};

// The two scans of a view; `context` is the TwoPartPass.
void ScanFirstPart(std::span<const std::uint8_t> bytes, void* context);
void ScanSecondPart(std::span<const std::uint8_t> bytes, void* context);

// The pass over the view as one: the first part's groups, then those that end
// among the second part's lines. Only the first part's when the two do not
// meet (a long line stands before the second part, or `ends` was filled).
ShortLines JoinParts(TwoPartPass& pass);

}  // namespace inkpeek::document
