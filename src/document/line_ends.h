#pragma once
// Which byte ends the lines of a file. DOS text ends its lines at CR (a
// following LF goes with it); text from the Unix world ends them at LF alone.
// A file is taken for Unix text when, in its first 64 KiB, LFs without a CR
// before them outnumber CR LF pairs: a Unix log with a few progress CRs stays
// Unix text, whose CR right before an LF belongs to the line end and whose
// other CRs are characters of their line. Every other file keeps the DOS rule,
// under which a lone LF is a character of its line. Every reader of the file
// (the line reader, the fast pass of the page index, the walk to a find hit)
// takes the file's rule from one decision.

#include <cstddef>
#include <cstdint>
#include <span>

namespace inkpeek::document {

enum class LineEnds : std::uint8_t { kDos, kUnix };

// How much of the file's start the decision looks at.
inline constexpr std::size_t kLineEndsSample = 64 * 1024;

inline constexpr std::uint8_t kCarriageReturn = 0x0D;
inline constexpr std::uint8_t kLineFeed = 0x0A;

// The rule for a file that starts with `head` (at most kLineEndsSample bytes
// are looked at).
LineEnds DecideLineEnds(std::span<const std::uint8_t> head);

// The byte that ends a line under the rule.
constexpr std::uint8_t EndByte(LineEnds ends) {
  return ends == LineEnds::kUnix ? kLineFeed : kCarriageReturn;
}
// Whether an LF right after the end byte belongs to the line end as well.
constexpr bool TakesLineFeed(LineEnds ends) {
  return ends == LineEnds::kDos;
}
// Whether the byte before an LF that ends a line belongs to the line end.
constexpr bool TakesCarriageReturnBefore(LineEnds ends) {
  return ends == LineEnds::kUnix;
}
// Where the line after the end byte at text[at] starts; the byte after it must
// be readable.
constexpr std::size_t StartAfterEnd(const std::uint8_t* text, std::size_t at, LineEnds ends) {
  return at + (TakesLineFeed(ends) && text[at + 1] == kLineFeed ? 2 : 1);
}

}  // namespace inkpeek::document
