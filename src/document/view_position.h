#pragma once
// Where the view stands in the file, and the wide numbers it is counted in.

#include <cstdint>

namespace inkpeek {

using FileOffset = std::uint64_t;
using LineNumber = std::uint64_t;  // 0-based, as the line reader delivers lines
using PageNumber = std::uint64_t;
using DisplayColumn = std::uint32_t;  // counted after tab expansion

struct ViewPosition {
  PageNumber Page = 0;           // the page that holds the top line
  LineNumber TopLine = 0;        // the line on the first text row
  std::uint32_t LineInPage = 0;  // the top line's place within its page
  DisplayColumn Column = 0;      // display columns scrolled off to the left; a multiple of 10
  bool operator==(const ViewPosition&) const = default;
};

}  // namespace inkpeek
