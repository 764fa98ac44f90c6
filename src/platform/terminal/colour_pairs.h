#pragma once
// ncurses colour pairs for the foreground and background combinations the
// screen uses, set up as they first appear.

#include <array>
#include <cstdint>

namespace inkpeek::platform::terminal {

class ColourPairs {
 public:
  // The pair for two ANSI colours (0 to 15). Pair 0, the terminal's own
  // colours, once the terminal has no pairs left; a screen needs few.
  int pairFor(std::uint8_t foreground, std::uint8_t background);

 private:
  std::array<int, 256> pairs_{};  // by foreground * 16 + background; 0 until set up
  int next_ = 1;
};

}  // namespace inkpeek::platform::terminal
