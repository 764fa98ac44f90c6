#pragma once
// Cell colours: background in the high nibble, foreground in the low nibble,
// in the 16-colour palette of PC text modes.

#include <cstdint>

namespace inkpeek {

using Attribute = std::uint8_t;

constexpr std::uint8_t ForegroundOf(Attribute a) {
  return a & 0x0F;
}
constexpr std::uint8_t BackgroundOf(Attribute a) {
  return a >> 4;
}

}  // namespace inkpeek
