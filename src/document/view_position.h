#pragma once
// Where the view stands in the file: the top line and the sideways scroll.
// The page that holds the top line, and its place there, follow from the page
// size, so a new page size leaves the position as it is.

#include <cstdint>

#include "base/numbers.h"

namespace inkpeek::document {

struct ViewPosition {
  LineNumber TopLine = 0;    // the line on the first text row
  DisplayColumn Column = 0;  // display columns scrolled off to the left; a multiple of 10
  bool operator==(const ViewPosition&) const = default;
};

// The page that holds the top line.
constexpr PageNumber Page(const ViewPosition& at, std::uint32_t rowsPerPage) {
  return PageOf(at.TopLine, rowsPerPage);
}
// The top line's place within its page.
constexpr std::uint32_t LineInPage(const ViewPosition& at, std::uint32_t rowsPerPage) {
  return LineInPageOf(at.TopLine, rowsPerPage);
}

}  // namespace inkpeek::document
