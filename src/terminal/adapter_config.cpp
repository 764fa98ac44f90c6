#include "terminal/adapter_config.h"

#include <algorithm>

namespace inkpeek::terminal {

int screenRowsForTerminal(int terminalRows) {
  return std::clamp(terminalRows, kFewestRows, kMostRows);
}

int screenColumnsForTerminal(int terminalColumns) {
  return std::clamp(terminalColumns, platform::VideoAdapter::kColumns, kMostColumns);
}

platform::VideoAdapter::Config adapterConfigForRows(int terminalRows) {
  return platform::VideoAdapter::asTallAs(screenRowsForTerminal(terminalRows));
}

platform::VideoAdapter::Config adapterConfigForSize(int terminalRows, int terminalColumns) {
  return platform::VideoAdapter::asTallAs(screenRowsForTerminal(terminalRows),
                                          screenColumnsForTerminal(terminalColumns));
}

}  // namespace inkpeek::terminal
