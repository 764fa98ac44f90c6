// The TextWriter: tabs, the horizontal offset, the cut at column 79, and the
// colour of non-printable characters.

#include "console/screen.h"

#include <gtest/gtest.h>

#include "platform/bios.h"

namespace inkpeek::console {
namespace {

class TextWriterTest : public ::testing::Test {
 protected:
  int Write(std::string_view text, int column = 1, Attribute attribute = 0x70) {
    return screen_.TextWriter(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), 3,
                              column, attribute);
  }
  std::string Row(int from, int to) const {
    std::string cells;
    for (int c = from; c <= to; ++c) cells += static_cast<char>(bios_.adapter.cell(3, c).character);
    return cells;
  }

  platform::Bios bios_;
  SettingsBlock settings_;
  Layout layout_;
  ViewPosition view_;
  Screen screen_{bios_.adapter, settings_, layout_, view_};
};

TEST_F(TextWriterTest, ExpandsTabsToTheNextStop) {
  EXPECT_EQ(Write("a\tb"), 10);
  EXPECT_EQ(Row(1, 9), "a       b");
  EXPECT_EQ(screen_.LogicalColumn, 9u);
}

TEST_F(TextWriterTest, SkipsWhatLiesLeftOfTheOffset) {
  view_.Column = 10;
  EXPECT_EQ(Write("123456789\tX", 0), 7);
  EXPECT_EQ(Row(0, 6), "      X");
  EXPECT_EQ(screen_.LogicalColumn, 17u);
}

TEST_F(TextWriterTest, TabEndingAtTheOffsetIsSkippedWhole) {
  view_.Column = 10;
  screen_.LogicalColumn = 6;
  EXPECT_EQ(Write("\t", 0), 0);
  EXPECT_EQ(screen_.LogicalColumn, 8u);
}

TEST_F(TextWriterTest, LineLeftOfTheOffsetDrawsNothing) {
  view_.Column = 20;
  EXPECT_EQ(Write("abc\tdef", 4), 4);
  EXPECT_EQ(screen_.LogicalColumn, 11u);
  EXPECT_EQ(Row(0, 79), std::string(80, ' '));
}

TEST_F(TextWriterTest, TabSizeZeroTakesNoRoom) {
  settings_.TabSize = 0;
  screen_.LogicalColumn = 5;
  EXPECT_EQ(Write("\t", 6), 6);
  EXPECT_EQ(screen_.LogicalColumn, 5u);
}

TEST_F(TextWriterTest, CountZeroChangesNothing) {
  screen_.LogicalColumn = 3;
  EXPECT_EQ(Write("", 12), 12);
  EXPECT_EQ(screen_.LogicalColumn, 3u);
}

TEST_F(TextWriterTest, StopsAfterColumn79) {
  EXPECT_EQ(Write(std::string(79, 'x') + "yz"), 80);
  EXPECT_EQ(bios_.adapter.cell(3, 79).character, 'x');
  EXPECT_EQ(screen_.LogicalColumn, 78u);  // the character at column 79 is not counted
  // A tab running past the edge fills the row up to column 79 and no further.
  screen_.LogicalColumn = 0;
  EXPECT_EQ(Write(std::string(75, 'x') + "\t", 1), 81);
  EXPECT_EQ(Row(76, 79), "    ");
  EXPECT_EQ(bios_.adapter.cell(4, 0).character, ' ');
}

TEST_F(TextWriterTest, NonPrintableColour) {
  screen_.NonPrintable.switchOn(0x1E);
  Write("a\x7F\xB0 \x01\t", 1, 0x70);
  const Attribute expected[] = {0x70, 0x1E, 0x1E, 0x70, 0x1E, 0x70};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bios_.adapter.cell(3, 1 + i).attribute, expected[i]) << i;
  // Unexpanded, a tab shows as its glyph in the run's attribute.
  screen_.TabExpansion = false;
  screen_.LogicalColumn = 0;
  Write("\t", 20, 0x70);
  EXPECT_EQ(bios_.adapter.cell(3, 20).character, 0x09);
  EXPECT_EQ(bios_.adapter.cell(3, 20).attribute, 0x70);
}

TEST_F(TextWriterTest, ScrollsNeverTouchTheBars) {
  for (int row : {0, 1, 23, 24}) {
    bios_.adapter.setCursorPosition(static_cast<std::uint8_t>(row), 0);
    bios_.adapter.writeCharacters('A' + row % 26, 0x3F, 80);
  }
  screen_.ScrollTextAreaUp();
  EXPECT_EQ(bios_.adapter.cell(0, 0).character, 'A');
  EXPECT_EQ(bios_.adapter.cell(24, 0).character, 'A' + 24 % 26);
  EXPECT_EQ(bios_.adapter.cell(22, 0).character, 'A' + 23);
  EXPECT_EQ(bios_.adapter.cell(23, 0).attribute, settings_.TextAttr);
  screen_.ScrollTextAreaDown();
  EXPECT_EQ(bios_.adapter.cell(1, 0).character, ' ');
  EXPECT_EQ(bios_.adapter.cell(24, 0).character, 'A' + 24 % 26);
}

}  // namespace
}  // namespace inkpeek::console
