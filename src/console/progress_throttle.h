#pragma once
// When a long piece of work shows its progress on the bottom row: not in its
// first quarter of a second, so that quick work shows nothing, and then a few
// times a second, so that showing costs little of the work's time.

#include <cstdint>

namespace inkpeek::console {

class ProgressThrottle {
 public:
  static constexpr std::uint64_t kQuietMs = 250;
  static constexpr std::uint64_t kRefreshMs = 200;

  explicit ProgressThrottle(std::uint64_t startedMs) : started_(startedMs) {}

  // Whether progress is to be shown at `nowMs`; when it is, it counts as shown then.
  bool Due(std::uint64_t nowMs) {
    if (nowMs - started_ < kQuietMs || (shown_ && nowMs - lastShown_ < kRefreshMs)) return false;
    lastShown_ = nowMs;
    shown_ = true;
    return true;
  }
  bool Shown() const { return shown_; }

 private:
  std::uint64_t started_;
  std::uint64_t lastShown_ = 0;
  bool shown_ = false;
};

}  // namespace inkpeek::console
