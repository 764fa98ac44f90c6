#pragma once
// Passing over a mapped window's short lines in two parts at once, one on each
// processor, with exactly the result of one pass from its start.
//
// Where a group ends depends on every line before it, so the part that
// starts in the window's middle cannot know its group ends before the first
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
  LineEnds Endings = LineEnds::kDos;
  PieceRule Pieces;
  std::uint64_t GroupSize = 1;
  std::uint64_t Done = 0;           // lines of the group already passed before the window
  FileOffset Base = 0;              // the file offset of the window's first byte
  std::span<FileOffset> GroupEnds;  // the first part's group ends, then the joined ones
  std::span<std::uint32_t> Starts;  // the second part's line starts, from the window's start

  // What each part found, written by that part alone.
  alignas(64) ShortLines First;
  std::size_t FirstEnd = 0;  // where the first part stopped, when it reached the second
  bool FirstReachedSecond = false;
  alignas(64) LineStarts Second;
  std::size_t SecondStart = 0;  // 0: the window has no second part
};

// The two scans of a window; `context` is the TwoPartPass.
void ScanFirstPart(std::span<const std::uint8_t> bytes, void* context);
void ScanSecondPart(std::span<const std::uint8_t> bytes, void* context);

// The pass over the window as one: the first part's groups, then those that end
// among the second part's lines. Only the first part's when the two do not
// meet (a long line stands before the second part, or `ends` was filled).
ShortLines JoinParts(TwoPartPass& pass);

}  // namespace inkpeek::document
