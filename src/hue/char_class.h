#pragma once
// The character classes a CharClass pattern element selects by the low four
// bits of its code. A character can be in several classes at once.

#include <cstdint>

#include "base/characters.h"

namespace inkpeek::hue {

namespace char_class {
inline constexpr std::uint8_t kDigit = 0x01;
inline constexpr std::uint8_t kLetter = 0x02;
inline constexpr std::uint8_t kNonPrintable = 0x04;
inline constexpr std::uint8_t kNonBlank = 0x08;
}  // namespace char_class

constexpr bool IsBlankOrTab(std::uint8_t c) {
  return c == 0x20 || c == 0x09;
}

constexpr std::uint8_t CharClassOf(std::uint8_t c) {
  using namespace char_class;
  if (IsLetter(c)) return kLetter | kNonBlank;
  if (IsDigit(c)) return kDigit | kNonBlank;
  if (!IsPrintable(c)) return kNonPrintable | kNonBlank;
  if (IsBlankOrTab(c)) return 0;
  return kNonBlank;
}

}  // namespace inkpeek::hue
