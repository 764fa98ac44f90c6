#include "platform/terminal/adapter_config.h"

#include <algorithm>

namespace inkpeek::platform::terminal {

int screenRowsForTerminal(int terminalRows) {
  return std::clamp(terminalRows, kFewestRows, kMostRows);
}

VideoAdapter::Config adapterConfigForRows(int terminalRows) {
  return VideoAdapter::asTallAs(screenRowsForTerminal(terminalRows));
}

}  // namespace inkpeek::platform::terminal
