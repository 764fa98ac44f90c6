/*
 * Hands out ncurses colour pairs lazily, one per colour combination, numbered from 1 in the order
 * they are first used.
 */
#include "terminal/colour_pairs.h"

#include <ncursesw/curses.h>

namespace inkpeek::terminal {

int ColourPairs::PairFor(std::uint8_t foreground, std::uint8_t background) {
  foreground &= 0x0F;
  background &= 0x0F;
  int& pair = pairs_[static_cast<std::size_t>(foreground * 16 + background)];
  // A failed init_extended_pair leaves the entry at 0, so the next call for that combination tries
  // again.
  if (pair == 0 && next_ < COLOR_PAIRS &&
      init_extended_pair(next_, colours_[foreground], colours_[background]) == OK) {
    pair = next_++;
  }
  return pair;
}

}  // namespace inkpeek::terminal
