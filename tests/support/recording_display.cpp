/*
 * Each Present call appends the adapter's last row to bottomRows_, read as raw character bytes
 * with trailing blanks dropped.
 */
#include "support/recording_display.h"

namespace inkpeek::testing {

void RecordingDisplay::Present() {
  std::string row;
  for (int column = 0; column < adapter_.Columns(); ++column) {
    row += static_cast<char>(adapter_.CellAt(adapter_.Rows() - 1, column).Character);
  }
  // For an all-blank row, npos + 1 wraps to 0, so the stored row is empty.
  row.erase(row.find_last_not_of(' ') + 1);
  bottomRows_.push_back(row);
}

}  // namespace inkpeek::testing
