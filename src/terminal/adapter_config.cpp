/*
 * Maps a terminal's rows and columns to the screen size and adapter configuration, clamping each
 * into the range the adapter holds.
 */
#include "terminal/adapter_config.h"

#include <algorithm>

namespace inkpeek::terminal {

int ScreenRowsForTerminal(int terminalRows) {
  // For example, 3 rows gives 5 and 300 gives 255.
  return std::clamp(terminalRows, kFewestRows, kMostRows);
}

int ScreenColumnsForTerminal(int terminalColumns) {
  // VideoAdapter::kColumns is the floor; 300 columns gives 255.
  return std::clamp(terminalColumns, platform::VideoAdapter::kColumns, kMostColumns);
}

platform::VideoAdapter::Config AdapterConfigForRows(int terminalRows) {
  return platform::VideoAdapter::AsTallAs(ScreenRowsForTerminal(terminalRows));
}

platform::VideoAdapter::Config AdapterConfigForSize(int terminalRows, int terminalColumns) {
  return platform::VideoAdapter::AsTallAs(ScreenRowsForTerminal(terminalRows),
                                          ScreenColumnsForTerminal(terminalColumns));
}

}  // namespace inkpeek::terminal
