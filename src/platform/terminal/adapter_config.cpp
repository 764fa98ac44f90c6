/*
 * Turns a terminal's size into the adapter configuration by clamping its rows and columns into
 * their ranges before VideoAdapter::asTallAs.
 */
#include "platform/terminal/adapter_config.h"

#include <algorithm>

namespace inkpeek::platform::terminal {

int screenRowsForTerminal(int terminalRows) {
  return std::clamp(terminalRows, kFewestRows, kMostRows);
}

int screenColumnsForTerminal(int terminalColumns) {
  // Columns are never fewer than VideoAdapter::kColumns, so a narrower terminal still gets a
  // full-width screen, and anything past kMostColumns becomes kMostColumns.
  return std::clamp(terminalColumns, VideoAdapter::kColumns, kMostColumns);
}

VideoAdapter::Config adapterConfigForRows(int terminalRows) {
  return VideoAdapter::asTallAs(screenRowsForTerminal(terminalRows));
}

VideoAdapter::Config adapterConfigForSize(int terminalRows, int terminalColumns) {
  return VideoAdapter::asTallAs(screenRowsForTerminal(terminalRows),
                                screenColumnsForTerminal(terminalColumns));
}

}  // namespace inkpeek::platform::terminal
