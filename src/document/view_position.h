#pragma once
// Where the view stands in the file.

#include <cstdint>

#include "base/numbers.h"

namespace inkpeek::document {

struct ViewPosition {
  PageNumber Page = 0;           // the page that holds the top line
  LineNumber TopLine = 0;        // the line on the first text row
  std::uint32_t LineInPage = 0;  // the top line's place within its page
  DisplayColumn Column = 0;      // display columns scrolled off to the left; a multiple of 10
  bool operator==(const ViewPosition&) const = default;
};

}  // namespace inkpeek::document
