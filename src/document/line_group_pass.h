#pragma once
// The page index's pass over the viewed file: lines are passed over exactly
// as the line reader would read them, without being handed out, counted in
// groups whose ends are noted. Short lines are scanned in the reader's
// buffer, then in mapped windows of the file where the platform offers them,
// a large window in two parts at once (two_part_pass.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "document/line_reader.h"
#include "document/short_lines.h"

namespace inkpeek::document {

struct PassResult {
  std::size_t Groups = 0;   // whole groups passed over; where each ends is written
  std::uint64_t Lines = 0;  // lines passed over after the last whole group
  FileOffset Next = 0;      // the offset of the first byte not passed over
};

// How much of a file one mapped window of it takes in, and from how many
// bytes on a window is passed in two parts at once. Tests make them small.
struct WindowSizes {
  std::size_t Window = 8 << 20;
  std::size_t InTwoPartsFrom = 2 << 20;
};

class LineGroupPass {
 public:
  LineGroupPass(LineReader& reader, platform::Allocator& memory, WindowSizes sizes = {})
      : reader_(reader), memory_(memory), sizes_(sizes) {}

  // Passes over lines in groups of `groupSize`: writes the offset where each
  // group ends into `ends` until it is full, or the file ends.
  PassResult PassLineGroups(std::uint64_t groupSize, std::span<FileOffset> ends);
  // Gives back what the passes keep for speed alone (the block of line starts
  // of a window passed in two) and passes later windows smaller and on one
  // thread, so that memory refused to what needs it (the page index) can be
  // had. False when that has been done already.
  bool PassWithLessMemory();

 private:
  PassResult PassShortLines(std::uint64_t groupSize, std::uint64_t done,
                            std::span<FileOffset> ends);
  bool PassWindowed(std::uint64_t groupSize, std::uint64_t done, std::span<FileOffset> ends,
                    PassResult& passed);
  std::optional<ShortLines> ScanWindowWhole(std::uint64_t groupSize, std::uint64_t done,
                                            std::span<FileOffset> ends);
  std::optional<ShortLines> ScanWindowInTwo(std::size_t length, std::uint64_t bytesPerLine,
                                            std::uint64_t groupSize, std::uint64_t done,
                                            std::span<FileOffset> ends);
  // Room for `count` line starts (none when memory for them is refused).
  std::span<std::uint32_t> RoomForLineStarts(std::size_t count);

  LineReader& reader_;
  platform::Allocator& memory_;
  WindowSizes sizes_;
  platform::Block<std::uint32_t> lineStarts_;  // the second part's, of a window passed in two
  std::size_t lineStartsCount_ = 0;
};

}  // namespace inkpeek::document
