#pragma once
// Text from outside the program (the environment, the command line) as it may
// be written to a terminal: control characters shown as escapes, never obeyed.

#include <string>
#include <string_view>

namespace inkpeek::terminal {

// ESC becomes "\e", tab "\t", newline "\n", CR "\r"; every other C0 or C1
// control, DEL and each byte that is not valid UTF-8 becomes "\xNN".
std::string EscapeControls(std::string_view text);

}  // namespace inkpeek::terminal
