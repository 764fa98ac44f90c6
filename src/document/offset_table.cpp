/*
 * Keeps offsets in one block that doubles when full, starting at 1,024 entries. Growing copies the
 * entries into a new block, and a refusal leaves the old block and its entries as they were.
 */
#include "document/offset_table.h"

#include <algorithm>

namespace inkpeek::document {

bool OffsetTable::Reserve(std::size_t entries) {
  if (entries <= capacity_) return true;
  platform::Block<FileOffset> grown = memory_.Allocate<FileOffset>(entries);
  if (!grown) return false;
  std::copy_n(block_.get(), size_, grown.get());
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
