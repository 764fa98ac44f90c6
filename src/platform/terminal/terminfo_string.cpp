/*
 * Reads one string capability of the terminal that setupterm loaded.
 */
#include "platform/terminal/terminfo_string.h"

#include <ncursesw/curses.h>

namespace inkpeek::platform::terminal {

std::string terminfoString(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability; both become an empty string.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace inkpeek::platform::terminal
