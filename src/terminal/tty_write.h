#pragma once
// Bytes for the terminal that go around curses' output buffer, sent once
// curses has flushed its own.

#include <string_view>

namespace inkpeek::terminal {

// Writes all of `bytes` to `fd`, giving up when the tty fails. Calls only
// write() and poll(), so a signal handler may use it.
void WriteAll(int fd, std::string_view bytes);

}  // namespace inkpeek::terminal
