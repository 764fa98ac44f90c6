// A terminal wider than the PC's 80 columns: text rows run to its last
// column, the bars keep their texts and fill the rest of their row, and a
// change of width keeps the view as it is.

#include <gtest/gtest.h>

#include "console/messages.h"
#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

SessionOptions OnTerminalOf(int rows, int columns, std::string text) {
  SessionOptions options = WithText(std::move(text));
  options.Video = platform::VideoAdapter::AsTallAs(rows, columns);
  return options;
}

// Longer than the widest screen, and no two neighbouring columns alike.
std::string LongLine(std::string_view head) {
  std::string line(head);
  for (int i = 0; line.size() < 400; ++i) line += static_cast<char>('!' + i % 90);
  return line;
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(TerminalWidths, TextRowsRunToTheLastColumnAndTheBarsFillTheirRows) {
  const std::string line = LongLine("");
  for (const int columns : {80, 81, 132, 200, 255}) {
    SCOPED_TRACE(std::to_string(columns) + " columns");
    ViewerSession session(OnTerminalOf(25, columns, line + "\r\nshort\r\n"));
    ASSERT_EQ(session.Columns(), columns);
    EXPECT_EQ(session.Row(1), " " + line.substr(0, columns - 1));
    EXPECT_EQ(session.Row(2), " short" + Blanks(columns - 6));
    const Attribute bar = session.Viewer().CurrentSettings().Block.MessageAttr;
    EXPECT_TRUE(session.Row(0).starts_with(" Ink-Peek \x04      1 \x04 100% \x04 "));
    EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
    for (const int row : {0, 24}) {
      EXPECT_EQ(session.Row(row).substr(80), Blanks(columns - 80)) << row;
      for (int column = 0; column < columns; ++column)
        ASSERT_EQ(session.AttrAt(row, column), bar) << row << ", " << column;
    }
    session.Press(kRight);
    EXPECT_EQ(session.Row(1), line.substr(10, columns));
    session.Press('f');
    EXPECT_TRUE(session.Row(24).starts_with(console::message::kTextToFind));
    EXPECT_EQ(session.Row(24).substr(80), Blanks(columns - 80));
    session.Press(kEscape);
    EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
  }
}

// Only the cells are laid out again: no mode is set (R's 25-line layout on a
// taller terminal stays), the page index is not rebuilt (N goes on from the
// last hit), and the view, the bookmark and the column stay.
TEST(TerminalWidths, AChangeOfWidthKeepsTheViewAndTheLayout) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += LongLine("Line " + std::to_string(i) + " ") + "\r\n";
  ViewerSession session(OnTerminalOf(50, 80, text));
  session.Press('r');
  ASSERT_EQ(session.Rows(), 25);
  session.Press('f');
  session.Type("Line 100 ");
  session.Press({kEnter, kPageDown, 'b', kRight});
  const document::ViewPosition at = session.Position();
  const FileOffset findPosition = session.Viewer().Find().FindPosition;
  const std::string topLine = LongLine("Line " + std::to_string(at.TopLine.Shown()) + " ");
  for (const int columns : {200, 81, 255, 132, 80}) {
    SCOPED_TRACE(std::to_string(columns) + " columns");
    session.Resize(50, columns);
    ASSERT_EQ(session.Columns(), columns);
    EXPECT_EQ(session.Rows(), 25);
    EXPECT_EQ(session.Position(), at);
    EXPECT_EQ(session.Viewer().Bookmark().TopLine, at.TopLine);
    EXPECT_EQ(session.Viewer().Find().FindPosition, findPosition);
    EXPECT_EQ(session.Row(1), topLine.substr(10, columns));
    EXPECT_TRUE(session.Row(0).starts_with(" Ink-Peek "));
    EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
  }
  // Height and width at once: the layout is set up again for the new height.
  session.Resize(40, 132);
  EXPECT_EQ(session.Rows(), 40);
  EXPECT_EQ(session.Columns(), 132);
  EXPECT_EQ(session.Position().TopLine, at.TopLine);
  EXPECT_EQ(session.Position().Column, at.Column);
}

}  // namespace
}  // namespace inkpeek::testing
