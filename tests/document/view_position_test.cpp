// A view position is its top line and column: the page and the place in it
// follow from the page size. Line numbers, page numbers and file offsets do
// not stand in for each other, nor for plain integers, without being asked.

#include "document/view_position.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace inkpeek::document {
namespace {

static_assert(!std::is_convertible_v<LineNumber, PageNumber>);
static_assert(!std::is_convertible_v<PageNumber, LineNumber>);
static_assert(!std::is_convertible_v<LineNumber, FileOffset>);
static_assert(!std::is_convertible_v<FileOffset, LineNumber>);
static_assert(!std::is_convertible_v<LineNumber, std::uint64_t>);
static_assert(!std::is_convertible_v<FileOffset, std::uint64_t>);
static_assert(sizeof(LineNumber) == sizeof(std::uint64_t));
static_assert(sizeof(FileOffset) == sizeof(std::uint64_t));
static_assert(std::is_trivially_copyable_v<ViewPosition>);

TEST(ViewPosition, PageAndLineInPageFollowFromThePageSize) {
  struct Case {
    LineNumber TopLine;
    std::uint32_t Rows;
    PageNumber Page;
    std::uint32_t LineInPage;
  };
  for (const Case& c : {Case{0, 23, 0, 0}, Case{22, 23, 0, 22}, Case{23, 23, 1, 0},
                        Case{92, 23, 4, 0}, Case{92, 28, 3, 8}, Case{92, 253, 0, 92},
                        Case{std::uint64_t{1} << 40, 23, (std::uint64_t{1} << 40) / 23,
                             (std::uint64_t{1} << 40) % 23}}) {
    const ViewPosition at{c.TopLine, 10};
    EXPECT_EQ(Page(at, c.Rows), c.Page) << c.TopLine << " on " << c.Rows;
    EXPECT_EQ(LineInPage(at, c.Rows), c.LineInPage) << c.TopLine << " on " << c.Rows;
    EXPECT_EQ(FirstLineOf(c.Page, c.Rows) + c.LineInPage, c.TopLine);
  }
}

TEST(ViewPosition, TheUserIsShownLinesCountedFromOne) {
  EXPECT_EQ(LineNumber{0}.Shown(), 1u);
  EXPECT_EQ(LineNumber{199'985}.Shown(), 199'986u);
}

}  // namespace
}  // namespace inkpeek::document
