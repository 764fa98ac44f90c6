#pragma once
// String capabilities of the terminal type curses has set up.

#include <string>

namespace inkpeek::terminal {

// Empty when the terminal type lacks `name` (tigetstr's null) or `name` is not
// a string capability (its -1).
std::string TerminfoString(const char* name);

}  // namespace inkpeek::terminal
