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
    const RunEnd end = screen_.TextWriter(run_, reinterpret_cast<const std::uint8_t*>(text.data()),
                                          text.size(), 3, column, attribute);
    run_.LogicalColumn = end.LogicalColumn;
    return end.Column;
  }
  std::string Row(int from, int to) const {
    std::string cells;
    for (int c = from; c <= to; ++c) cells += static_cast<char>(bios_.adapter.cell(3, c).character);
    return cells;
  }

  platform::Bios bios_;
  SettingsBlock settings_;
  Layout layout_;
  Screen screen_{bios_.adapter, settings_, layout_};
  TextRun run_;
};

// A run written on row 3 with the view scrolled `offset` columns sideways.
struct WriteCase {
  const char* name;
  DisplayColumn offset;
  std::uint8_t tabSize;
  DisplayColumn logicalBefore;
  std::string_view text;
  int column;
  int columnAfter;             // what TextWriter returns
  DisplayColumn logicalAfter;  // where the line's next run starts
  int shownFrom;               // the cells shownFrom.. hold `shown`
  std::string_view shown;
};

TEST_F(TextWriterTest, ColumnsTabsAndTheOffset) {
  const std::string blankRow(80, ' ');
  const WriteCase cases[] = {
      {"a tab expands to the next stop", 0, 8, 0, "a\tb", 1, 10, 9, 1, "a       b"},
      {"what lies left of the offset is skipped", 10, 8, 0, "123456789\tX", 0, 7, 17, 0, "      X"},
      {"a tab ending at the offset is skipped whole", 10, 8, 6, "\t", 0, 0, 8, 0, ""},
      {"a line left of the offset draws nothing", 20, 8, 0, "abc\tdef", 4, 4, 11, 0, blankRow},
      {"tab size 0 takes no room", 0, 0, 5, "\t", 6, 6, 5, 0, ""},
      {"a count of 0 changes nothing", 0, 8, 3, "", 12, 12, 3, 0, ""},
  };
  for (const WriteCase& c : cases) {
    platform::Bios bios;
    SettingsBlock settings;
    settings.TabSize = c.tabSize;
    Screen screen{bios.adapter, settings, layout_};
    const TextRun run{c.logicalBefore, c.offset, true, {}};
    const RunEnd end = screen.TextWriter(run, reinterpret_cast<const std::uint8_t*>(c.text.data()),
                                         c.text.size(), 3, c.column, 0x70);
    EXPECT_EQ(end.Column, c.columnAfter) << c.name;
    EXPECT_EQ(end.LogicalColumn, c.logicalAfter) << c.name;
    std::string cells;
    for (std::size_t i = 0; i < c.shown.size(); ++i)
      cells += static_cast<char>(bios.adapter.cell(3, c.shownFrom + static_cast<int>(i)).character);
    EXPECT_EQ(cells, c.shown) << c.name;
  }
}

TEST_F(TextWriterTest, StopsAfterColumn79) {
  EXPECT_EQ(Write(std::string(79, 'x') + "yz"), 80);
  EXPECT_EQ(bios_.adapter.cell(3, 79).character, 'x');
  EXPECT_EQ(run_.LogicalColumn, 78u);  // the character at column 79 is not counted
  // A tab running past the edge fills the row up to column 79 and no further.
  run_.LogicalColumn = 0;
  EXPECT_EQ(Write(std::string(75, 'x') + "\t", 1), 81);
  EXPECT_EQ(Row(76, 79), "    ");
  EXPECT_EQ(bios_.adapter.cell(4, 0).character, ' ');
}

TEST_F(TextWriterTest, NonPrintableColour) {
  run_.NonPrintable.switchOn(0x1E);
  Write("a\x7F\xB0 \x01\t", 1, 0x70);
  const Attribute expected[] = {0x70, 0x1E, 0x1E, 0x70, 0x1E, 0x70};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bios_.adapter.cell(3, 1 + i).attribute, expected[i]) << i;
  // Unexpanded, a tab shows as its glyph in the run's attribute.
  run_.TabExpansion = false;
  run_.LogicalColumn = 0;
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
