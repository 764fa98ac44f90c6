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

// How the line reader cuts a line longer than a piece, which the scans below
// must cut the same way.
struct PieceRule {
  std::size_t Longest = 0;       // the bytes of a piece
  bool CrBeforeEnd = false;      // Unix text: a CR right before the LF belongs to the end
  bool WholeCharacters = false;  // UTF-8 text: a piece never ends inside a character
};

// The line starting at text[start] as the line reader takes it: its end byte,
// or, when the line is longer than a piece, the last byte of its first piece.
// Unknown when the bytes before `end` cannot tell: an end byte must have a
// byte after it there, and a piece the bytes that show it is one.
struct LongLine {
  bool Known = false;
  bool Piece = false;
  std::size_t Last = 0;  // the end byte, or the piece's last byte
};
LongLine PassLongLine(const std::uint8_t* text, std::size_t start, std::size_t end,
                      std::uint8_t endByte, const PieceRule& pieces);

struct ShortLines {
  std::size_t Groups = 0;   // whole groups passed, their ends written
  std::uint64_t Lines = 0;  // lines of the group not yet whole, those before `from` included
  std::size_t Next = 0;     // where the first line not passed over starts
};

// Passes over the lines of text[from, end) in groups of `groupSize`, the first
// group `done` lines in already, and writes `base` + the position where each
// group ends into `ends`, until it is full. Lines end by the rule `lineEnds`.
// Lines whose end byte lies in a whole 64-byte block with at least one byte
// after it (so that a following LF, which a CR takes with it, is known) are
// passed by counting; a line that may be longer than a piece is passed a piece
// at a time, cut by `pieces`. Stops before the first line whose end cannot be
// known from the bytes before `end`.
ShortLines ScanShortLines(const std::uint8_t* text, std::size_t from, std::size_t end,
                          LineEnds lineEnds, PieceRule pieces, std::uint64_t groupSize,
                          std::uint64_t done, FileOffset base, std::span<FileOffset> ends);

struct LineStarts {
  std::size_t Count = 0;  // line starts written
  std::size_t Next = 0;   // where the first line not passed over starts
};

// Passes over the lines of text[from, end), less than 4 GiB, by the same rules
// as ScanShortLines and writes where the line after each starts (relative to
// `text`) into `starts`, as long as 64 places are free. What ScanShortLines
// writes for groups of one line, without a branch for every line.
LineStarts RecordLineStarts(const std::uint8_t* text, std::size_t from, std::size_t end,
                            LineEnds lineEnds, PieceRule pieces, std::span<std::uint32_t> starts);

// How far from `from` on the lines of CR LF text stand in text[from, end) as a
// printer is sent them, each followed by CR LF: short lines by the rules of
// ScanShortLines that all end in CR LF. The count of those lines, and where
// the first line after them starts (`from` when there is none).
ShortLines ScanLinesAsPrinted(const std::uint8_t* text, std::size_t from, std::size_t end,
                              std::size_t longest);

}  // namespace inkpeek::document
