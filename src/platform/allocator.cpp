/*
 * Gives a zeroed byte block, empty when the refusal hook rejects the size or allocation fails.
 */
#include "platform/allocator.h"

#include <new>

namespace inkpeek::platform {

MemoryBlock Allocator::allocate(std::size_t bytes) {
  if (refuse_ && refuse_(bytes)) return nullptr;
  return MemoryBlock(new (std::nothrow) std::uint8_t[bytes]());
}

}  // namespace inkpeek::platform
