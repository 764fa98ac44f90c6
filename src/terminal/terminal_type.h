#pragma once
// Whether $TERM names a terminal type curses can run a full screen on.

#include <string>

namespace inkpeek::terminal {

// Looks the type up in terminfo without sending anything to `fd`. Empty when
// it will do, else what is wrong, for the user.
std::string CheckTerminalType(int fd);

}  // namespace inkpeek::terminal
