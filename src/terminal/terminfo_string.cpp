/*
 * Reads a string capability of the terminal type curses has set up, giving empty when it is
 * absent.
 */
#include "terminal/terminfo_string.h"

#include <ncursesw/curses.h>

namespace inkpeek::terminal {

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace inkpeek::terminal
