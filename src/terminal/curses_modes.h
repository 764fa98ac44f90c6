#pragma once
// What the terminal sets up in curses once curses has started: the input
// modes, the colours the terminal has, and what it needs at the end.

#include <string>

#include "terminal/colour_palette.h"

namespace inkpeek::terminal {

// Keys as the PC keyboard gives them, untranslated; the screen sent whole.
void SetCursesModes();
// Starts curses' colours where the terminal has them.
ColourChoice StartColours();
// Whether the mouse wheel should scroll through xterm's alternate scroll mode.
bool XtermAlternateScroll();
// A terminal without an alternate screen would keep the viewer's screen,
// the notice included, under the shell's prompt: it is cleared instead.
std::string ClearWithoutAlternateScreen();

}  // namespace inkpeek::terminal
