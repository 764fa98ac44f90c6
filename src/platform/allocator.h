#pragma once
// DOS memory blocks (INT 21h 48h/49h). Every block the viewer holds comes from
// here, so that a test can make any allocation fail and reach the viewer's
// "out of memory" paths. A block is handed out as an array of the elements its
// holder keeps in it, so that no holder reinterprets raw bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

namespace inkpeek::platform {

template <typename Element>
using Block = std::unique_ptr<Element[]>;
using MemoryBlock = Block<std::uint8_t>;

class Allocator {
 public:
  // Returns `count` zeroed elements, or an empty block when the request is
  // refused. The refusal hook sees the request in bytes, as DOS would.
  template <typename Element = std::uint8_t>
  Block<Element> Allocate(std::size_t count) {
    // Plain values only: a block is memory, never objects with work to do.
    static_assert(std::is_trivially_copyable_v<Element> &&
                  std::is_nothrow_default_constructible_v<Element>);
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(Element)) return nullptr;
    if (Refused(count * sizeof(Element))) return nullptr;
    return Block<Element>(new (std::nothrow) Element[count]());
  }

  // Tests: refuse every request for which the predicate holds.
  void RefuseWhen(std::function<bool(std::size_t bytes)> predicate) {
    refuse_ = std::move(predicate);
  }

 private:
  bool Refused(std::size_t bytes) const { return refuse_ && refuse_(bytes); }

  std::function<bool(std::size_t)> refuse_;
};

}  // namespace inkpeek::platform
