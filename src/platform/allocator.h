#pragma once
// DOS memory blocks (INT 21h 48h/49h). Every block the viewer holds comes from
// here, so that a test can make any allocation fail and reach the viewer's
// "out of memory" paths.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace inkpeek::platform {

using MemoryBlock = std::unique_ptr<std::uint8_t[]>;

class Allocator {
 public:
  // Returns an empty block when the request is refused.
  MemoryBlock allocate(std::size_t bytes);

  // Tests: refuse every request for which the predicate holds.
  void refuseWhen(std::function<bool(std::size_t bytes)> predicate) {
    refuse_ = std::move(predicate);
  }

 private:
  std::function<bool(std::size_t)> refuse_;
};

}  // namespace inkpeek::platform
