#pragma once
// Stands where the terminal would: notes what the bottom row said each time
// the program asked for its cells to be seen before waiting for a key.

#include <string>
#include <vector>

#include "platform/video_adapter.h"

namespace inkpeek::testing {

class RecordingDisplay final : public platform::Display {
 public:
  explicit RecordingDisplay(const platform::VideoAdapter& adapter) : adapter_(adapter) {}

  void Present() override;
  const std::vector<std::string>& BottomRows() const { return bottomRows_; }

 private:
  const platform::VideoAdapter& adapter_;
  std::vector<std::string> bottomRows_;
};

}  // namespace inkpeek::testing
