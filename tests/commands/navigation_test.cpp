// Moving the view: lines, pages, columns, the ends of the file and the bookmark,
// each checked against the view position and what the screen shows.

#include <gtest/gtest.h>

#include <vector>

#include "console/bars.h"
#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

struct Move {
  const char* Name;
  std::vector<console::KeyCode> Keys;
  PagePlace Expected;
};

// Keys are pressed one at a time in order; an empty list presses nothing and leaves the fresh
// session as it started.
void Play(ViewerSession& session, const std::vector<console::KeyCode>& keys) {
  for (console::KeyCode k : keys) session.Press(k);
}

TEST(Navigation, MovesLandOnTheRightLines) {
  const std::vector<console::KeyCode> down5(5, kDown);
  std::vector<console::KeyCode> downPage(23, kDown);
  const Move moves[] = {
      {"nothing", {}, {0, 0, 0, 0}},
      {"Up on line 0", {kUp}, {0, 0, 0, 0}},
      {"Down", {kDown}, {0, 1, 1, 0}},
      {"Down across a page", downPage, {1, 23, 0, 0}},
      {"PgDn keeps the place in the page",
       {kDown, kDown, kDown, kDown, kDown, kPageDown},
       {1, 28, 5, 0}},
      {"PgUp on page 0 goes to line 0", {kDown, kDown, kPageUp}, {0, 0, 0, 0}},
      {"PgUp on line 0 does nothing", {kPageUp}, {0, 0, 0, 0}},
      {"PgUp from page 2", {kPageDown, kPageDown, kDown, kPageUp}, {1, 24, 1, 0}},
      {"End", {kEnd}, {4, 92, 0, 0}},
      {"PgDn onto the last page starts it at its first line",
       {kPageDown, kPageDown, kPageDown, kDown, kDown, kPageDown},
       {4, 92, 0, 0}},
      {"PgDn on the last page does nothing", {kEnd, kPageDown}, {4, 92, 0, 0}},
      {"Up from the top of page 3", {kPageDown, kPageDown, kPageDown, kUp}, {2, 68, 22, 0}},
      {"Home", {kEnd, kRight, kHome}, {0, 0, 0, 0}},
      {"End keeps the sideways scroll", {kRight, kRight, kEnd}, {4, 92, 0, 20}},
      {"Right twice, Left", {kRight, kRight, kLeft}, {0, 0, 0, 10}},
      {"Left to column 0", {kRight, kRight, kLeft, kLeft, kLeft}, {0, 0, 0, 0}},
      {"< back to column 1", {kRight, kRight, kRight, '<'}, {0, 0, 0, 0}},
      {"J before B", {kDown, 'j'}, {0, 1, 1, 0}},
      {"W before B", {kDown, 'w'}, {0, 1, 1, 0}},
      {"B then J", {kPageDown, kDown, 'b', kHome, 'j'}, {1, 24, 1, 0}},
      {"W swaps", {kPageDown, 'b', kEnd, 'w'}, {1, 23, 0, 0}},
      {"W twice returns", {kPageDown, 'b', kEnd, 'w', 'w'}, {4, 92, 0, 0}},
      {"B, R, J does nothing", {kPageDown, 'b', 'r', 'r', kEnd, 'j'}, {4, 92, 0, 0}},
  };
  for (const Move& move : moves) {
    ViewerSession session(NumberedLines(100));
    Play(session, move.Keys);
    EXPECT_EQ(session.Place(), move.Expected) << move.Name;
    const LineNumber top = session.Position().TopLine;
    const int margin = session.Viewer().CurrentView().FirstTextColumn;
    // Only when the view is not scrolled sideways does row 1 start with the line's text: the left
    // margin blanks, then "Line " and the 1-based number. The title bar's six-column number at
    // columns 12–17 is checked for every case.
    if (session.Position().Column == 0) {
      EXPECT_EQ(session.Text(1), std::string(margin, ' ') + "Line " + std::to_string(top.Shown()))
          << move.Name;
    }
    EXPECT_EQ(session.Row(0).substr(12, 6), console::FormatNumber(top.Shown(), 6)) << move.Name;
  }
}

TEST(Navigation, DownOnTheLastLineAndOnAnEmptyFileDoesNothing) {
  ViewerSession session(NumberedLines(30));
  for (int i = 0; i < 40; ++i) session.Press(kDown);
  EXPECT_EQ(session.Position().TopLine, 29u);
  EXPECT_EQ(session.Text(1), " Line 30");
  EXPECT_EQ(session.Text(2), "");
  EXPECT_EQ(session.AttrAt(2, 5), 0xF0);

  ViewerSession empty("");
  empty.Press(kDown);
  EXPECT_EQ(empty.Position().TopLine, 0u);
  EXPECT_EQ(empty.Row(0).substr(12, 13), "     1 \x04 100%");
}

TEST(Navigation, PageDownOntoTheLastPageFromTheMiddleOfAPage) {
  ViewerSession session(NumberedLines(40));
  session.Press({kDown, kDown, kDown, kDown, kDown, kPageDown});
  EXPECT_EQ(session.Place(), (PagePlace{1, 23, 0, 0}));
  EXPECT_EQ(session.Row(0).substr(19, 6), "\x04 100%");
}

// The first TakeScrolls throws away what drawing the first page recorded, so only the move's own
// scrolls are counted. A one-line Down scrolls the area up by one and draws just the new bottom
// row; Up scrolls down by one.
TEST(Navigation, OneLineMovesScrollAndDrawOneRow) {
  ViewerSession session(NumberedLines(100));
  session.Bios().Adapter.TakeScrolls();
  session.Press(kDown);
  auto scrolls = session.Bios().Adapter.TakeScrolls();
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_TRUE(scrolls[0].Up);
  EXPECT_EQ(scrolls[0].Lines, 1);
  EXPECT_EQ(session.Text(22), " Line 23");
  EXPECT_EQ(session.Text(23), " Line 24");
  session.Press(kUp);
  scrolls = session.Bios().Adapter.TakeScrolls();
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_FALSE(scrolls[0].Up);
  EXPECT_EQ(session.Text(1), " Line 1");
  EXPECT_EQ(session.Text(23), " Line 23");
}

// Each line is 20 characters, a tab, then "TAB". At column 10 the line shows from 'a', and the tab
// becomes four blanks before "TAB". Back at column 0, the margin blank comes first.
TEST(Navigation, SidewaysScrollShowsTextFromColumnZero) {
  std::string text;
  for (int i = 0; i < 5; ++i) text += "0123456789abcdefghij\tTAB\r\n";
  ViewerSession session(text);
  session.Press({kRight, kRight, kLeft});
  EXPECT_EQ(session.Text(1), "abcdefghij    TAB");
  session.Press(kLeft);
  EXPECT_EQ(session.Text(1), " 0123456789abcdefghij    TAB");
  // After B at column 20, < and J, the text keeps starting at column 1.
  session.Press({kRight, kRight, 'b', '<', 'j'});
  EXPECT_EQ(session.Position().Column, 20u);
  EXPECT_EQ(session.Text(1), "     TAB");
}

// Columns 52–53 of the command bar are blank until B, which shows "JW". After two R presses they
// are blank again.
TEST(Navigation, BookmarkLettersInTheCommandBar) {
  ViewerSession session(NumberedLines(50));
  EXPECT_EQ(session.Row(24).substr(52, 2), "  ");
  session.Press('b');
  EXPECT_EQ(session.Row(24).substr(52, 2), "JW");
  session.Press('r');
  session.Press('r');
  EXPECT_EQ(session.Row(24).substr(52, 2), "  ");
}

TEST(Navigation, LargeLineNumbersShowInTheTitle) {
  ViewerSession session(NumberedLines(200'000));
  session.Press(kEnd);
  EXPECT_EQ(session.Position().TopLine, 199'985u);
  EXPECT_EQ(session.Text(1), " Line 199986");
  EXPECT_EQ(session.Row(0).substr(12, 13), "199986 \x04 100%");
  session.Press({kPageUp, kUp});
  EXPECT_EQ(session.Text(1), " Line 199962");
  EXPECT_EQ(session.Row(0).substr(12, 13), "199962 \x04  99%");
}

}  // namespace
}  // namespace inkpeek::testing
