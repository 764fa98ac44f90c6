/*
 * Stores page offsets in chunks of 4,096 pages, each split into groups of 32 held as a whole base
 * plus 16-bit distances. Push appends in order and widens a group into a slot of whole offsets
 * when a distance overflows. operator[] rebuilds an offset from its group. Clear keeps every chunk
 * and wide block for reuse.
 */
#include "document/page_offsets.h"

#include <new>

namespace inkpeek::document {

bool PageOffsets::EnsureChunk(std::size_t chunk) {
  if (chunk < chunks_.size()) return true;
  platform::Block<Chunk> block = memory_.Allocate<Chunk>(1);
  return block && Keep(chunks_, std::move(block));
}

// The lists of blocks grow too, by far less; a refusal there is a refused
// push as well.
template <typename Element>
bool PageOffsets::Keep(std::vector<platform::Block<Element>>& blocks,
                       platform::Block<Element> block) {
  try {
    blocks.push_back(std::move(block));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool PageOffsets::Push(FileOffset offset) {
  // Page 4,133, for example, is in chunk 1 at 37 within it: group 1, fifth after the group's
  // first.
  const std::size_t page = size_;
  const std::size_t chunk = page / kChunkPages;
  const std::size_t inChunk = page % kChunkPages;
  const std::size_t group = inChunk / kGroup;
  const std::size_t inGroup = inChunk % kGroup;
  if (!EnsureChunk(chunk)) return false;
  Stored& base = Bases(chunk)[group];
  if (inGroup == 0) {
    // Writing the base also clears any wide mark a reused group had from an earlier build.
    base = offset.Value();
  } else if ((base & kWide) != 0) {
    WideSlot(static_cast<std::size_t>(base & ~kWide))[inGroup] = offset.Value();
  } else if (const FileOffset distance = offset - last_; distance <= UINT16_MAX) {
    Distances(chunk)[inChunk] = static_cast<std::uint16_t>(distance);
  } else if (!Widen(page, offset)) {
    return false;
  }
  ++size_;
  last_ = offset;
  return true;
}

// Moves the group of `page` into a wide slot, with `offset` as its page's.
bool PageOffsets::Widen(std::size_t page, FileOffset offset) {
  if (wideSlots_ == wideBlocks_.size() * kWideSlotsPerBlock) {
    platform::Block<Stored> block = memory_.Allocate<Stored>(kWideBlockOffsets);
    if (!block || !Keep(wideBlocks_, std::move(block))) return false;
  }
  const std::size_t first = page - page % kGroup;
  Stored* slot = WideSlot(wideSlots_);
  // The group's earlier offsets are read back before its base is marked wide, since afterwards
  // they would be read from the still-empty slot.
  for (std::size_t i = first; i < page; ++i) slot[i - first] = (*this)[i].Value();
  slot[page - first] = offset.Value();
  Bases(page / kChunkPages)[page % kChunkPages / kGroup] = kWide | wideSlots_++;
  return true;
}

void PageOffsets::Pop() {
  --size_;
  last_ = size_ == 0 ? 0 : (*this)[size_ - 1];
}

void PageOffsets::Clear() {
  size_ = 0;
  last_ = 0;
  wideSlots_ = 0;
}

FileOffset PageOffsets::operator[](std::size_t page) const {
  const std::size_t chunk = page / kChunkPages;
  const std::size_t inChunk = page % kChunkPages;
  const Stored base = Bases(chunk)[inChunk / kGroup];
  const std::size_t inGroup = inChunk % kGroup;
  if ((base & kWide) != 0) return WideSlot(static_cast<std::size_t>(base & ~kWide))[inGroup];
  Stored offset = base;
  const std::uint16_t* distances = Distances(chunk) + (inChunk - inGroup);
  // A group's first distance slot is never written; page 3 of a group is its base plus distances 1
  // to 3.
  for (std::size_t i = 1; i <= inGroup; ++i) offset += distances[i];
  return offset;
}

std::size_t PageOffsets::LastAtOrBefore(FileOffset offset, std::size_t pages) const {
  std::size_t low = 0;
  std::size_t high = pages;
  // Offsets rise strictly.
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    // Low stays at or before `offset` and high past it: with offsets 0, 100 and 250, an offset of
    // 180 tries page 1, then finds page 2 too large, so the result is page 1.
    if ((*this)[middle] <= offset) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace inkpeek::document
