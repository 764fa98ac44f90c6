/*
 * Sets up ncurses colour pairs lazily, one per colour combination, numbered upward from 1.
 */
#include "platform/terminal/colour_pairs.h"

#include <ncursesw/curses.h>

namespace inkpeek::platform::terminal {

int ColourPairs::pairFor(std::uint8_t foreground, std::uint8_t background) {
  // Only the low four bits count: foreground 7 on background 1 uses slot 113.
  int& pair = pairs_[static_cast<std::size_t>((foreground & 0x0F) * 16 + (background & 0x0F))];
  if (pair == 0 && next_ < COLOR_PAIRS) {
#if NCURSES_EXT_COLORS
    const int status = init_extended_pair(next_, foreground, background);
#else
    const int status = init_pair(static_cast<short>(next_), foreground, background);
#endif
    // A failed set-up leaves both the slot at 0 and next_ unchanged, so the pair is tried again at
    // the next call.
    if (status == OK) pair = next_++;
  }
  return pair;
}

}  // namespace inkpeek::platform::terminal
