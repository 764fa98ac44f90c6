#pragma once
// What a command changed, for the main loop to draw from the state: a command
// changes the state and draws nothing of it itself. Several changes combine
// with `|`.

#include <cstdint>

namespace inkpeek::commands {

enum class Redraw : std::uint8_t {
  kNothing = 0,
  kLineUp = 1,    // the view moved up one line: the text scrolls down a row
  kLineDown = 2,  // the view moved down one line: the text scrolls up a row
  kPage = 4,      // the text rows
  kBars = 8,      // the title and command bars, the bookmark letters as they now are
  kEverything = kPage | kBars,
  // The page index was built anew: memory that cut it short is told once the
  // screen is drawn.
  kNewIndex = 16,
};

constexpr Redraw operator|(Redraw a, Redraw b) {
  return static_cast<Redraw>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// Whether `redraw` holds every part of `part`.
constexpr bool Holds(Redraw redraw, Redraw part) {
  return (static_cast<std::uint8_t>(redraw) & static_cast<std::uint8_t>(part)) ==
         static_cast<std::uint8_t>(part);
}

}  // namespace inkpeek::commands
