#pragma once

#include <string>

namespace inkpeek::testing {

// Whether terminfo has `name`: the tests' terminal types come from the
// ncurses-base and ncurses-term packages.
bool TerminalTypeKnown(const std::string& name);

}  // namespace inkpeek::testing
