// The page index: the offset of every page's first line, and finding the page
// of a file offset.

#include "document/page_index.h"

#include <gtest/gtest.h>

#include "platform/posix_dos.h"
#include "support/fixture_files.h"

namespace inkpeek::document {
namespace {

using testing::TempDir;

class PageIndexTest : public ::testing::Test {
 protected:
  void Build(const std::string& bytes) {
    const auto handle = file_.OpenFile(dir_.Write("f", bytes), platform::Access::kRead);
    ASSERT_TRUE(handle);
    ASSERT_TRUE(index_.AllocateIndexBlock());
    index_.BuildPageIndex();
  }
  std::string LineAfterSeek(const ViewPosition& view) {
    index_.SeekTopLine(view);
    const auto line = file_.NextLine();
    return line ? std::string(reinterpret_cast<const char*>(line->Text), line->Length) : "<end>";
  }

  TempDir dir_;
  platform::PosixDos dos_{std::nullopt};
  platform::Allocator memory_;
  ViewedFile file_{dos_, memory_};
  Layout layout_;
  PageIndex index_{file_, layout_, memory_};
};

TEST_F(PageIndexTest, EmptyFileHasOnePage) {
  Build("");
  EXPECT_EQ(index_.LineCount, 0u);
  EXPECT_EQ(index_.LastPage, 0u);
  EXPECT_EQ(index_.Entries(), 1u);
  EXPECT_EQ(index_.Entry(0), 0u);
  EXPECT_FALSE(index_.StoppedEarly);
}

TEST_F(PageIndexTest, PagesOfRowsPerPageLines) {
  std::string lines;
  for (int i = 0; i < 23; ++i) lines += "0123456789\r\n";
  Build(lines);
  EXPECT_EQ(index_.LastPage, 0u);
}

TEST_F(PageIndexTest, TenCharacterLinesMakeEntriesOf276) {
  std::string lines;
  for (int i = 0; i < 47; ++i) lines += "0123456789\r\n";
  Build(lines);
  EXPECT_EQ(index_.LineCount, 47u);
  EXPECT_EQ(index_.LastPage, 2u);
  EXPECT_EQ(index_.Entry(1), 276u);
  EXPECT_EQ(index_.Entry(2), 552u);
}

TEST_F(PageIndexTest, EntriesAreTrueOffsetsWhateverTheLineEnds) {
  // Lone CRs and a long line's pieces would drift from length + 2.
  std::string lines;
  for (int i = 0; i < 23; ++i) lines += "lone\r";
  lines += std::string(5000, 'x') + "\r\n";
  for (int i = 0; i < 30; ++i) lines += "line " + std::to_string(i) + "\r\n";
  Build(lines);
  EXPECT_EQ(index_.Entry(1), 23u * 5);
  EXPECT_EQ(LineAfterSeek({23, 0}), std::string(4096, 'x'));
  EXPECT_EQ(LineAfterSeek({25, 0}), "line 0");
  EXPECT_EQ(LineAfterSeek({46, 0}), "line 21");
}

TEST_F(PageIndexTest, SeekTopLineSkipsToTheLineInPage) {
  Build(testing::NumberedLines(100));
  EXPECT_EQ(LineAfterSeek({28, 0}), "Line 29");
  EXPECT_EQ(LineAfterSeek({92, 0}), "Line 93");
}

TEST_F(PageIndexTest, PageStartBefore) {
  Build(testing::NumberedLines(100));
  const FileOffset page2 = index_.Entry(2);
  struct Case {
    FileOffset Offset;
    PageNumber Page;
  };
  for (const Case& c : {Case{0, 0}, Case{page2 - 1, 1}, Case{page2, 2}, Case{page2 + 1, 2},
                        Case{100'000, index_.LastPage}}) {
    EXPECT_EQ(index_.PageStartBefore(c.Offset), FirstLineOf(c.Page, 23)) << c.Offset;
  }
}

TEST_F(PageIndexTest, ManyPagesAndLinesBeyondSixteenBits) {
  Build(testing::NumberedLines(200'000));
  EXPECT_EQ(index_.LineCount, 200'000u);
  EXPECT_EQ(index_.LastPage, (200'000u - 1) / 23);
  EXPECT_EQ(LineAfterSeek({8695 * 23 + 10, 0}), "Line 199996");
}

TEST_F(PageIndexTest, RefusedGrowthIndexesAsFarAsItCan) {
  std::size_t chunks = 0;
  memory_.RefuseWhen(
      [&chunks](std::size_t bytes) { return bytes == PageOffsets::kChunkBytes && chunks++ > 0; });
  Build(testing::NumberedLines(100'000));
  EXPECT_EQ(index_.Entries(), PageOffsets::kChunkPages);
  EXPECT_EQ(index_.LineCount, PageOffsets::kChunkPages * 23);
  EXPECT_TRUE(index_.StoppedEarly);
  index_.Reset();
  EXPECT_FALSE(index_.StoppedEarly);
}

// A refusal is first met by giving back what the passes keep for speed and
// passing smaller windows on one thread: the index stops early only when its
// own memory is refused again.
TEST_F(PageIndexTest, RefusedGrowthIsTriedAgainWithThePassesMemoryGivenBack) {
  std::size_t chunks = 0;
  memory_.RefuseWhen(
      [&chunks](std::size_t bytes) { return bytes == PageOffsets::kChunkBytes && chunks++ == 1; });
  Build(testing::NumberedLines(100'000));
  EXPECT_FALSE(index_.StoppedEarly);
  EXPECT_EQ(index_.LineCount, 100'000u);
  EXPECT_FALSE(file_.PassWithLessMemory()) << "the passes were not made leaner";
}

// A file that grows after its index was built: pages past the index are
// reached by reading on, and remembered once read; the index's own end stays.
TEST_F(PageIndexTest, PagesPastTheIndexOfAGrownFileAreReachedAndRemembered) {
  Build(testing::NumberedLines(46));
  EXPECT_EQ(index_.LastPage, 1u);
  EXPECT_EQ(LineAfterSeek(ViewPosition{2 * 23, 0}), "<end>");
  EXPECT_EQ(index_.Entries(), 2u);  // a full last page adds no page after it
  dir_.Write("f", testing::NumberedLines(200));
  EXPECT_EQ(LineAfterSeek(ViewPosition{5 * 23 + 3, 0}), "Line 119");  // line 5 x 23 + 3 from 0
  EXPECT_EQ(index_.Entries(), 6u);
  EXPECT_EQ(index_.LastPage, 1u);
  EXPECT_EQ(index_.LineCount, 46u);
  EXPECT_EQ(index_.PageStartBefore(index_.Entry(4) + 1), 4u * 23);
  EXPECT_TRUE(index_.HasLine(199));
  EXPECT_FALSE(index_.HasLine(200));
  EXPECT_EQ(LineAfterSeek(ViewPosition{8 * 23 + 15, 0}), "Line 200");
}

}  // namespace
}  // namespace inkpeek::document
