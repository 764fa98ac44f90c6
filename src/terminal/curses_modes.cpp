#include "terminal/curses_modes.h"

#include <ncursesw/curses.h>

#include <cstdlib>
#include <string_view>

#include "terminal/alternate_scroll.h"
#include "terminal/terminfo_string.h"

namespace inkpeek::terminal {
namespace {

// Whether setaf still gives colour number 15 as the terminal's bright white:
// direct-colour entries differ (xterm-direct16 does, xterm-direct sends an
// RGB value, a near black).
bool BrightColoursByNumber() {
  const std::string setForeground = TerminfoString("setaf");
  if (setForeground.empty()) return true;
  const char* brightWhite = tiparm(setForeground.c_str(), 15);
  const std::string_view sequence = brightWhite != nullptr ? brightWhite : "";
  return sequence.find("38:2") == std::string_view::npos &&
         sequence.find("38;2") == std::string_view::npos;
}

}  // namespace

ColourChoice StartColours() {
  ColourCapabilities terminal;
  if (has_colors() && start_color() == OK) {
    terminal.Colours = COLORS;
    terminal.Rgb = tigetflag("RGB") > 0;
    terminal.BrightByNumber = BrightColoursByNumber();
  }
  const char* colourTerm = std::getenv("COLORTERM");
  terminal.ColourTerm = colourTerm != nullptr ? colourTerm : "";
  return ChooseColours(terminal);
}

void SetCursesModes() {
  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S are keys, as on the PC
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  idlok(stdscr, TRUE);  // lets ncurses scroll the terminal rather than repaint
  typeahead(-1);        // always finish the screen before reading keys
}

bool XtermAlternateScroll() {
  return WantsAlternateScroll(termname(), tigetflag("XT") > 0, !TerminfoString("smcup").empty());
}

std::string ClearWithoutAlternateScreen() {
  return TerminfoString("rmcup").empty() ? TerminfoString("clear") : std::string();
}

}  // namespace inkpeek::terminal
