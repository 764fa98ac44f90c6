#pragma once
// Passing over many short lines about as fast as the file can be read: the line
// ends (CRs, or LFs in Unix text) of 64 bytes at a time become the bits of one word, and lines are
// counted by counting bits instead of searching for the end of each. The page index of a large file
// is built with it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "document/line_ends.h"
#include "document/view_position.h"

namespace inkpeek::document {

struct ShortLines {
  std::size_t groups = 0;   // whole groups passed, their ends written
  std::uint64_t lines = 0;  // lines of the group not yet whole, those before `from` included
  std::size_t next = 0;     // where the first line not passed over starts
};

// Passes over the lines of text[from, end) in groups of `groupSize`, the first
// group `done` lines in already, and writes `base` + the position where each
// group ends into `ends`, until it is full. Lines end by the rule `lineEnds`.
// Takes only lines at most `longest` bytes long whose end byte lies in a whole
// 64-byte block with at least one byte after it (so that a following LF, which
// a CR takes with it, is known), and stops before the first line that does not
// qualify.
ShortLines ScanShortLines(const std::uint8_t* text, std::size_t from, std::size_t end,
                          LineEnds lineEnds, std::size_t longest, std::uint64_t groupSize,
                          std::uint64_t done, FileOffset base, std::span<FileOffset> ends);

struct LineStarts {
  std::size_t count = 0;  // line starts written
  std::size_t next = 0;   // where the first line not passed over starts
};

// Passes over the lines of text[from, end), less than 4 GiB, by the same rules
// as ScanShortLines and writes where the line after each starts (relative to
// `text`) into `starts`, as long as 64 places are free. What ScanShortLines
// writes for groups of one line, without a branch for every line.
LineStarts RecordLineStarts(const std::uint8_t* text, std::size_t from, std::size_t end,
                            LineEnds lineEnds, std::size_t longest,
                            std::span<std::uint32_t> starts);

// How far from `from` on the lines of CR LF text stand in text[from, end) as a
// printer is sent them, each followed by CR LF: short lines by the rules of
// ScanShortLines that all end in CR LF. The count of those lines, and where
// the first line after them starts (`from` when there is none).
ShortLines ScanLinesAsPrinted(const std::uint8_t* text, std::size_t from, std::size_t end,
                              std::size_t longest);

}  // namespace inkpeek::document
