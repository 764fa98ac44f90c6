#pragma once
// The screen's rows: the title bar on row 0, text rows 1 to RowsPerPage, and
// the command bar (and message line) below them.

#include <cstdint>

namespace inkpeek {

struct Layout {
  std::uint8_t ExtraRows = 0;     // 0, 18, 25 or 28 beyond the usual 23
  std::uint8_t RowsPerPage = 23;  // text rows, and the page size of the page index

  std::uint8_t BottomRow() const { return static_cast<std::uint8_t>(RowsPerPage + 1); }
};

}  // namespace inkpeek
