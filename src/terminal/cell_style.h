#pragma once
// How a PC attribute byte looks on a terminal with as many colours as it has.

#include <cstdint>

namespace inkpeek::terminal {

enum class ColourDepth : std::uint8_t { kNone, kEight, kSixteen };

// The ANSI number of a PC colour: the PC counts blue as 1 and red as 4, ANSI
// the other way round, so bits 0 and 2 change places. Intensity (bit 3) and
// green (bit 1) stay.
constexpr std::uint8_t AnsiColour(std::uint8_t pcColour) {
  return static_cast<std::uint8_t>((pcColour & 0x0A) | (pcColour & 0x01) << 2 |
                                   (pcColour & 0x04) >> 2);
}

struct CellStyle {
  std::uint8_t Foreground = 7;  // ANSI colour numbers, 0 to 15
  std::uint8_t Background = 0;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// `blinking`: the adapter gives bit 7 of the attribute to blinking, not to a
// bright background. With 8 colours a bright foreground is the dim one in
// bold and a bright background is shown dim. With none, a background lighter
// than the foreground is shown in reverse video and a bright foreground bold.
CellStyle StyleOf(std::uint8_t attribute, bool blinking, ColourDepth depth);

}  // namespace inkpeek::terminal
