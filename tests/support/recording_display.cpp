#include "support/recording_display.h"

namespace inkpeek::testing {

void RecordingDisplay::present() {
  std::string row;
  for (int column = 0; column < adapter_.columns(); ++column) {
    row += static_cast<char>(adapter_.cell(adapter_.rows() - 1, column).character);
  }
  row.erase(row.find_last_not_of(' ') + 1);
  bottomRows_.push_back(row);
}

}  // namespace inkpeek::testing
