/*
 * Reports elapsed milliseconds from the steady clock, unless a test has installed its own source.
 */
#include "platform/timer.h"

#include <chrono>

namespace inkpeek::platform {

std::uint64_t Timer::Milliseconds() const {
  // A replacement source set through ReplaceWith takes precedence over the real clock.
  if (source_) return source_();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace inkpeek::platform
