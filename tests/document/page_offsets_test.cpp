// The compact table of page offsets: the same offsets as a plain array,
// whatever the distances between them, in a few bytes a page, growing by
// chunks that can be refused.

#include "document/page_offsets.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace inkpeek::document {
namespace {

// Distances as files give them: short pages, pages of long lines beyond
// 64 KiB, runs of each, and a jump past 4 GiB.
std::vector<FileOffset> MixedOffsets(std::size_t pages) {
  std::mt19937_64 random(16);
  std::vector<FileOffset> offsets{0};
  FileOffset at = 0;
  while (offsets.size() < pages) {
    const std::uint64_t kind = random() % 100;
    const FileOffset distance = kind < 80   ? 23 + random() % 2000
                                : kind < 98 ? 65'000 + random() % 1'000
                                : kind < 99 ? 94'208
                                            : std::uint64_t{1} << 32;
    at += distance;
    offsets.push_back(at);
  }
  return offsets;
}

TEST(PageOffsets, HoldTheOffsetsPushed) {
  platform::Allocator memory;
  PageOffsets table(memory);
  const std::vector<FileOffset> offsets = MixedOffsets(3 * PageOffsets::kChunkPages + 77);
  for (FileOffset offset : offsets) ASSERT_TRUE(table.Push(offset));
  ASSERT_EQ(table.Size(), offsets.size());
  for (std::size_t page = 0; page < offsets.size(); ++page) {
    ASSERT_EQ(table[page], offsets[page]) << page;
  }
  for (std::size_t page : {0ul, 1ul, 31ul, 32ul, 4095ul, 4096ul, offsets.size() - 1}) {
    EXPECT_EQ(table.LastAtOrBefore(offsets[page], table.Size()), page);
    EXPECT_EQ(table.LastAtOrBefore(offsets[page] + 1, table.Size()), page);
    if (page > 0) {
      EXPECT_EQ(table.LastAtOrBefore(offsets[page] - 1, table.Size()), page - 1);
    }
  }
}

TEST(PageOffsets, PopAndClearGiveTheSameOffsetsAgain) {
  platform::Allocator memory;
  PageOffsets table(memory);
  const std::vector<FileOffset> offsets = MixedOffsets(200);
  for (int round = 0; round < 2; ++round) {
    for (FileOffset offset : offsets) ASSERT_TRUE(table.Push(offset));
    // A page given up and pushed again, inside a group and at its start.
    for (std::size_t keep : {std::size_t{150}, std::size_t{128}}) {
      while (table.Size() > keep) table.Pop();
      for (std::size_t page = keep; page < offsets.size(); ++page) table.Push(offsets[page]);
    }
    for (std::size_t page = 0; page < offsets.size(); ++page) EXPECT_EQ(table[page], offsets[page]);
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
  }
}

TEST(PageOffsets, TakeAFewBytesAPage) {
  std::size_t held = 0;
  platform::Allocator memory;
  memory.RefuseWhen([&held](std::size_t bytes) {
    held += bytes;
    return false;
  });
  PageOffsets table(memory);
  // A file of lone CRs: a page every 23 bytes.
  constexpr std::size_t kPages = 100 * PageOffsets::kChunkPages;
  for (std::size_t page = 0; page < kPages; ++page) ASSERT_TRUE(table.Push(page * 23));
  EXPECT_LE(held, kPages * 9 / 4);
}

TEST(PageOffsets, ARefusedChunkOrSlotIsARefusedPush) {
  for (const std::size_t refused : {PageOffsets::kChunkBytes, PageOffsets::kWideBlockBytes}) {
    std::size_t granted = 0;
    platform::Allocator memory;
    memory.RefuseWhen([&](std::size_t bytes) { return bytes == refused && granted++ > 0; });
    PageOffsets table(memory);
    const std::vector<FileOffset> offsets = MixedOffsets(200 * PageOffsets::kChunkPages);
    std::size_t pushed = 0;
    while (pushed < offsets.size() && table.Push(offsets[pushed])) ++pushed;
    EXPECT_LT(pushed, offsets.size());
    EXPECT_EQ(table.Size(), pushed);
    for (std::size_t page = 0; page < pushed; page += 997) EXPECT_EQ(table[page], offsets[page]);
    if (refused == PageOffsets::kChunkBytes) {
      EXPECT_EQ(pushed, PageOffsets::kChunkPages);
    }
  }
}

}  // namespace
}  // namespace inkpeek::document
