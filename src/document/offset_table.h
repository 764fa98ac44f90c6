#pragma once
// A growing array of file offsets in memory from the stand-in allocator, so
// that running out of memory is a refused push and never a crash. The page
// index and the find history are kept in these.

#include <cstdint>

#include "document/view_position.h"
#include "platform/allocator.h"

namespace inkpeek::document {

class OffsetTable {
 public:
  explicit OffsetTable(platform::Allocator& memory) : memory_(memory) {}

  // Reserves room for `entries` at once; false when the memory is refused.
  bool Reserve(std::size_t entries);
  // False when the table is full and cannot grow.
  bool Push(FileOffset offset);
  void Pop() { --size_; }
  void Clear() { size_ = 0; }
  std::size_t Size() const { return size_; }
  FileOffset operator[](std::size_t i) const { return Entries()[i]; }
  FileOffset Back() const { return Entries()[size_ - 1]; }

 private:
  const FileOffset* Entries() const { return block_.get(); }
  FileOffset* Entries() { return block_.get(); }

  platform::Allocator& memory_;
  platform::Block<FileOffset> block_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

}  // namespace inkpeek::document
