#include "document/offset_table.h"

#include <cstring>

namespace inkpeek::document {

bool OffsetTable::Reserve(std::size_t entries) {
  if (entries <= capacity_) return true;
  platform::MemoryBlock grown = memory_.allocate(entries * sizeof(FileOffset));
  if (!grown) return false;
  if (size_ > 0) std::memcpy(grown.get(), block_.get(), size_ * sizeof(FileOffset));
  block_ = std::move(grown);
  capacity_ = entries;
  return true;
}

bool OffsetTable::Push(FileOffset offset) {
  if (size_ == capacity_ && !Reserve(capacity_ == 0 ? 1024 : capacity_ * 2)) return false;
  Entries()[size_++] = offset;
  return true;
}

}  // namespace inkpeek::document
