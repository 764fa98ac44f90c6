#pragma once
// The time since the machine started, for work that reports its progress.

#include <cstdint>
#include <functional>

namespace inkpeek::platform {

class Timer {
 public:
  std::uint64_t Milliseconds() const;
  // Tests: a clock of their own.
  void ReplaceWith(std::function<std::uint64_t()> source) { source_ = std::move(source); }

 private:
  std::function<std::uint64_t()> source_;
};

}  // namespace inkpeek::platform
