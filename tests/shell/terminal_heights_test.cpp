// A screen as tall as the terminal: the title on the first row, the command
// bar on the last, rows - 2 text rows between them, and R between the
// 25-line layout and the terminal's full height.

#include <gtest/gtest.h>

#include "console/messages.h"
#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

constexpr std::string_view kBarEnd = "B(ookmark) Q(uit) ?=Help";

SessionOptions OnTerminalOf(int rows, int lines = 2000) {
  SessionOptions options = WithText(NumberedLines(lines));
  options.Video = platform::VideoAdapter::AsTallAs(rows);
  return options;
}

void ExpectLayoutOf(ViewerSession& session, int rows, LineNumber topLine) {
  ASSERT_EQ(session.Rows(), rows);
  EXPECT_EQ(session.Viewer().CurrentLayout().RowsPerPage, rows - 2);
  EXPECT_TRUE(session.Text(0).starts_with(" Ink-Peek")) << session.Text(0);
  EXPECT_EQ(session.Text(1), " Line " + std::to_string(topLine.Shown()));
  EXPECT_EQ(session.Text(rows - 2), " Line " + std::to_string((topLine + rows - 2).Value()));
  EXPECT_EQ(session.Row(rows - 1).substr(54, 24), kBarEnd);
}

TEST(TerminalHeights, TitleTextRowsAndCommandBarFillTheTerminal) {
  for (const int rows : {5, 6, 24, 25, 30, 40, 43, 50, 53, 60, 255}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ViewerSession session(OnTerminalOf(rows));
    ExpectLayoutOf(session, rows, 0);
    EXPECT_EQ(session.Viewer().Index().LastPage, (2000 + rows - 3) / (rows - 2) - 1);
    session.Press(kPageDown);
    EXPECT_EQ(session.Position().TopLine, static_cast<LineNumber>(rows - 2));
    ExpectLayoutOf(session, rows, static_cast<LineNumber>(rows - 2));
  }
}

// Every height, the ones between the DOS adapters' heights too (at 42 rows the
// regen size once chose the 43-row layout).
TEST(TerminalHeights, EveryHeightHasItsCommandBarOnTheLastRow) {
  for (int rows = 5; rows <= 255; ++rows) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ViewerSession session(OnTerminalOf(rows, 300));
    ExpectLayoutOf(session, rows, 0);
    session.Press('f');
    EXPECT_TRUE(session.Row(rows - 1).starts_with(console::message::kTextToFind));
  }
}

TEST(TerminalHeights, PromptsAndMessagesUseTheLastRow) {
  for (const int rows : {5, 24, 40}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ViewerSession session(OnTerminalOf(rows));
    session.Press('f');
    EXPECT_TRUE(session.Row(rows - 1).starts_with(console::message::kTextToFind));
    session.Type("no such text");
    session.Press(kEnter);
    EXPECT_TRUE(session.Text(rows - 1).starts_with(" Text Not Found!")) << session.Text(rows - 1);
  }
}

TEST(TerminalHeights, RowsSwitchBetweenTwentyFiveLinesAndTheFullHeight) {
  for (const int rows : {26, 40, 60}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ViewerSession session(OnTerminalOf(rows));
    session.Press({kPageDown, 'r'});
    ExpectLayoutOf(session, 25, 0);
    session.Press('r');
    ExpectLayoutOf(session, rows, 0);
  }
}

TEST(TerminalHeights, RowsOnAShortTerminalOnlyRestartTheView) {
  for (const int rows : {5, 24, 25}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ViewerSession session(OnTerminalOf(rows));
    session.Press({kPageDown, 'r'});
    ExpectLayoutOf(session, rows, 0);
  }
}

// The help screen keeps its 25-line drawing; a shorter terminal shows its
// first rows, a taller one gets its layout back afterwards.
TEST(TerminalHeights, HelpKeepsItsTwentyFiveLineDrawing) {
  for (const int rows : {24, 40}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ViewerSession session(OnTerminalOf(rows));
    session.Press('?');
    EXPECT_EQ(session.Rows(), std::min(rows, 25));
    session.Press(kDown);
    ExpectLayoutOf(session, rows, 0);
  }
}

}  // namespace
}  // namespace inkpeek::testing
