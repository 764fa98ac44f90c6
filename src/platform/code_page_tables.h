#pragma once
// The upper halves of the code pages besides 437 that the stand-in PC's font
// can be loaded with (code_page_tables.cpp, generated from the system's iconv
// by scripts/make_code_pages.py).

#include <array>
#include <cstdint>

namespace inkpeek::platform {

struct UpperHalfTable {
  int Number = 0;
  std::array<char32_t, 0x80> Characters{};  // of bytes 80h to FFh
};

extern const std::array<UpperHalfTable, 4> kOtherCodePages;

}  // namespace inkpeek::platform
