// The TextWriter: tabs, the horizontal offset, the cut at column 79, and the
// colour of non-printable characters.

#include "console/screen.h"

#include <gtest/gtest.h>

#include "platform/bios.h"

namespace inkpeek::console {
namespace {

class TextWriterTest : public ::testing::Test {
 protected:
  // Writes on row 3 and stores the returned LogicalColumn back into run_, so that the next Write
  // continues the same line's tab stops; the result is the screen column after the run.
  int Write(std::string_view text, int column = 1, Attribute attribute = 0x70) {
    const RunEnd end = screen_.TextWriter(run_, reinterpret_cast<const std::uint8_t*>(text.data()),
                                          text.size(), 3, column, attribute);
    run_.LogicalColumn = end.LogicalColumn;
    return end.Column;
  }
  std::string Row(int from, int to) const {
    std::string cells;
    for (int c = from; c <= to; ++c)
      cells += static_cast<char>(bios_.Adapter.CellAt(3, c).Character);
    return cells;
  }

  platform::Bios bios_;
  SettingsBlock settings_;
  Layout layout_;
  Screen screen_{bios_.Adapter, settings_, layout_};
  TextRun run_;
};

// A run written on row 3 with the view scrolled `offset` columns sideways.
struct WriteCase {
  const char* Name;
  DisplayColumn Offset;
  std::uint8_t TabSize;
  DisplayColumn LogicalBefore;
  std::string_view Text;
  int Column;
  int ColumnAfter;             // what TextWriter returns
  DisplayColumn LogicalAfter;  // where the line's next run starts
  int ShownFrom;               // the cells shownFrom.. hold `shown`
  std::string_view Shown;
};

TEST_F(TextWriterTest, ColumnsTabsAndTheOffset) {
  const std::string blankRow(80, ' ');
  // Second case traced: with offset 10, "123456789" covers logical 0 to 8 and the tab 9 to 15, so
  // logical 10 to 15 land as blanks in columns 0 to 5 and X, at logical 16, in column 6; the run
  // ends at column 7, logical 17.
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
    settings.TabSize = c.TabSize;
    Screen screen{bios.Adapter, settings, layout_};
    const TextRun run{c.LogicalBefore, c.Offset, true, {}};
    const RunEnd end = screen.TextWriter(run, reinterpret_cast<const std::uint8_t*>(c.Text.data()),
                                         c.Text.size(), 3, c.Column, 0x70);
    EXPECT_EQ(end.Column, c.ColumnAfter) << c.Name;
    EXPECT_EQ(end.LogicalColumn, c.LogicalAfter) << c.Name;
    std::string cells;
    for (std::size_t i = 0; i < c.Shown.size(); ++i)
      cells +=
          static_cast<char>(bios.Adapter.CellAt(3, c.ShownFrom + static_cast<int>(i)).Character);
    EXPECT_EQ(cells, c.Shown) << c.Name;
  }
}

TEST_F(TextWriterTest, StopsAfterColumn79) {
  // 79 x's fill columns 1 to 79 and y and z are not drawn; the result, 80, is the column just past
  // the last one written.
  EXPECT_EQ(Write(std::string(79, 'x') + "yz"), 80);
  EXPECT_EQ(bios_.Adapter.CellAt(3, 79).Character, 'x');
  EXPECT_EQ(run_.LogicalColumn, 78u);  // the character at column 79 is not counted
  // A tab running past the edge fills the row up to column 79 and no further.
  run_.LogicalColumn = 0;
  // 75 x's fill columns 1 to 75, and the tab from logical 75 runs to stop 80: blanks fill 76 to
  // 79, and 81 is returned, the column where the whole tab would end.
  EXPECT_EQ(Write(std::string(75, 'x') + "\t", 1), 81);
  EXPECT_EQ(Row(76, 79), "    ");
  EXPECT_EQ(bios_.Adapter.CellAt(4, 0).Character, ' ');
}

TEST_F(TextWriterTest, NonPrintableColour) {
  run_.NonPrintable.SwitchOn(0x1E);
  Write("a\x7F\xB0 \x01\t", 1, 0x70);
  // Of these six cells, 7Fh, B0h and 01h take the non-printable 1Eh, while the letter, the blank
  // and the expanded tab keep the run's 70h.
  const Attribute expected[] = {0x70, 0x1E, 0x1E, 0x70, 0x1E, 0x70};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bios_.Adapter.CellAt(3, 1 + i).Attr, expected[i]) << i;
  // Unexpanded, a tab shows as its glyph in the run's attribute.
  run_.TabExpansion = false;
  run_.LogicalColumn = 0;
  Write("\t", 20, 0x70);
  EXPECT_EQ(bios_.Adapter.CellAt(3, 20).Character, 0x09);
  EXPECT_EQ(bios_.Adapter.CellAt(3, 20).Attr, 0x70);
}

TEST_F(TextWriterTest, ScrollsNeverTouchTheBars) {
  for (int row : {0, 1, 23, 24}) {
    bios_.Adapter.SetCursorPosition(static_cast<std::uint8_t>(row), 0);
    bios_.Adapter.WriteCharacters('A' + row % 26, 0x3F, 80);
  }
  // Rows 0, 1, 23 and 24 hold A, B, X and Y; scrolling up moves row 23's X to row 22 and blanks
  // row 23 in TextAttr, while rows 0 and 24 stay as they were.
  screen_.ScrollTextAreaUp();
  EXPECT_EQ(bios_.Adapter.CellAt(0, 0).Character, 'A');
  EXPECT_EQ(bios_.Adapter.CellAt(24, 0).Character, 'A' + 24 % 26);
  EXPECT_EQ(bios_.Adapter.CellAt(22, 0).Character, 'A' + 23);
  EXPECT_EQ(bios_.Adapter.CellAt(23, 0).Attr, settings_.TextAttr);
  // Scrolling down blanks row 1, the top of the text area, and again leaves row 24 untouched.
  screen_.ScrollTextAreaDown();
  EXPECT_EQ(bios_.Adapter.CellAt(1, 0).Character, ' ');
  EXPECT_EQ(bios_.Adapter.CellAt(24, 0).Character, 'A' + 24 % 26);
}

}  // namespace
}  // namespace inkpeek::console
