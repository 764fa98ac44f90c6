#pragma once
// The offsets of the pages' first lines, kept small: a file of lone CRs has a
// page every 23 bytes, 47 million of them in a gigabyte, and eight bytes each
// would take more memory than the rest of the viewer many times over.
//
// Pages come in groups of 32: a group stores its first offset whole and each
// further one as the 16-bit distance from the one before it, which a page
// fits unless its lines run to 64 KiB. A group where one does not fit keeps
// all 32 offsets whole in a slot of their own. So a page costs 2.25 bytes
// unless it is very long, and reading any offset adds at most 31 distances.
// The table grows by whole chunks from the stand-in allocator, never copying
// what it holds; a refused chunk is a refused push, never a crash.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/view_position.h"
#include "platform/allocator.h"

namespace inkpeek::document {

class PageOffsets {
 public:
  static constexpr std::size_t kGroup = 32;
  static constexpr std::size_t kChunkPages = 4096;
  static constexpr std::size_t kWideSlotsPerBlock = 64;
  static constexpr std::size_t kWideBlockOffsets = kWideSlotsPerBlock * kGroup;

 private:
  // A chunk's groups: each one's first offset whole, then every page's
  // distance from the one before it.
  // Offsets as stored: a base may carry the wide mark instead.
  using Stored = std::uint64_t;
  struct Chunk {
    Stored Bases[kChunkPages / kGroup];
    std::uint16_t Distances[kChunkPages];
  };

 public:
  static constexpr std::size_t kChunkBytes = sizeof(Chunk);
  static constexpr std::size_t kWideBlockBytes = kWideBlockOffsets * sizeof(Stored);

  explicit PageOffsets(platform::Allocator& memory) : memory_(memory) {}

  // Makes room for the first chunk of pages; false when the memory is refused.
  bool ReserveFirstChunk() { return EnsureChunk(0); }
  // Appends an offset, larger than the last; false when memory is refused.
  bool Push(FileOffset offset);
  void Pop();
  // Forgets the offsets and keeps the memory for the next build.
  void Clear();
  std::size_t Size() const { return size_; }
  FileOffset operator[](std::size_t page) const;
  FileOffset Back() const { return last_; }
  // The last page whose offset is at or before `offset` (0 when none is).
  std::size_t LastAtOrBefore(FileOffset offset, std::size_t pages) const;

 private:
  // A group whose base has this bit set keeps its offsets whole in the wide
  // slot the other bits number.
  static constexpr Stored kWide = Stored{1} << 63;

  Stored* Bases(std::size_t chunk) const { return chunks_[chunk][0].Bases; }
  std::uint16_t* Distances(std::size_t chunk) const { return chunks_[chunk][0].Distances; }
  Stored* WideSlot(std::size_t slot) const {
    return wideBlocks_[slot / kWideSlotsPerBlock].get() + slot % kWideSlotsPerBlock * kGroup;
  }
  bool EnsureChunk(std::size_t chunk);
  template <typename Element>
  static bool Keep(std::vector<platform::Block<Element>>& blocks, platform::Block<Element> block);
  bool Widen(std::size_t page, FileOffset offset);

  platform::Allocator& memory_;
  std::vector<platform::Block<Chunk>> chunks_;  // one chunk each
  std::vector<platform::Block<Stored>> wideBlocks_;
  std::size_t wideSlots_ = 0;  // wide slots in use
  std::size_t size_ = 0;
  FileOffset last_ = 0;
};

}  // namespace inkpeek::document
