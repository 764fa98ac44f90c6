#pragma once
// The one line that tells the user what this terminal cannot show of the PC
// screen, overlaid on the terminal's last row until the next key.

#include <string>

#include "terminal/cell_style.h"

namespace inkpeek::terminal {

struct DisplayLimits {
  int Columns = 80;  // the terminal's size
  int Rows = 25;
  int ScreenRows = 25;  // the PC screen's rows
  ColourDepth Colours = ColourDepth::kSixteen;
  bool Unicode = true;  // the locale can show the PC's glyphs
};

// Empty when the terminal shows the whole screen as it is. Said briefly when
// the full wording would not fit the terminal's width.
std::string LimitationNotice(const DisplayLimits& limits);

}  // namespace inkpeek::terminal
