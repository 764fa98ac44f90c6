#pragma once
// ncurses colour pairs for the foreground and background combinations the
// screen uses, set up as they first appear.

#include <array>
#include <cstdint>

#include "terminal/colour_palette.h"

namespace inkpeek::terminal {

class ColourPairs {
 public:
  explicit ColourPairs(Palette palette) : colours_(ColourNumbers(palette)) {}

  // The pair for two ANSI colours (0 to 15). Pair 0, the terminal's own
  // colours, once the terminal has no pairs left; a screen needs few.
  int PairFor(std::uint8_t foreground, std::uint8_t background);

 private:
  std::array<int, 16> colours_;   // curses colour number by ANSI colour
  std::array<int, 256> pairs_{};  // by foreground * 16 + background; 0 until set up
  int next_ = 1;
};

}  // namespace inkpeek::terminal
