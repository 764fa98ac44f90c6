#include "platform/terminal/adapter_config.h"

namespace inkpeek::platform::terminal {

VideoAdapter::Config adapterConfigForRows(int terminalRows) {
  VideoAdapter::Config config;
  config.kind = AdapterKind::kVga;
  if (terminalRows >= 53) {
    config.tallRows = 53;
  } else if (terminalRows >= 50) {
    config.tallRows = 50;
  } else if (terminalRows >= 43) {
    config.kind = AdapterKind::kEga;
    config.tallRows = 43;
  } else {
    config.tallRows = 0;
  }
  config.startRows = config.tallRows > 0 ? config.tallRows : 25;
  return config;
}

}  // namespace inkpeek::platform::terminal
