// The find commands on a whole viewer: where a hit is shown, the highlight,
// stepping on and back through the hits, and following a table of contents.

#include <gtest/gtest.h>

#include "console/bars.h"
#include "console/messages.h"
#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

// Opens a find with `command` ('f' unless given), types the text and confirms with Enter.
void Find(ViewerSession& session, std::string_view text, console::KeyCode command = 'f') {
  session.Press(command);
  session.Type(text);
  session.Press(kEnter);
}

// Held as a string so that Text(24) can be compared against it.
const std::string kNotFound(console::message::kTextNotFound);

TEST(FindCommands, PromptAndField) {
  ViewerSession session(NumberedLines(100));
  session.Press('f');
  // The prompt takes columns 0 to 33. The field after it is 30 blank cells in 0x3F, with the
  // cursor shown at its start and hidden again after Enter.
  EXPECT_EQ(session.Row(24).substr(0, 34), console::message::kTextToFind);
  for (int column = 34; column < 64; ++column) {
    EXPECT_EQ(session.Row(24)[column], ' ');
    EXPECT_EQ(session.AttrAt(24, column), 0x3F);
  }
  EXPECT_TRUE(session.Bios().Adapter.CursorVisible());
  EXPECT_EQ(session.Bios().Adapter.CursorColumn(), 34);
  session.Type("Line 5");
  EXPECT_EQ(session.Row(24).substr(34, 6), "Line 5");
  session.Press(kEnter);
  EXPECT_FALSE(session.Bios().Adapter.CursorVisible());
  EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
}

// Where the view stands after a find, and the row the found line is on: six
// rows below the top where the file allows.
struct Landing {
  std::string_view Text;
  PagePlace Position;
  int FoundRow;
};

TEST(FindCommands, WhereAHitLands) {
  const Landing cases[] = {
      {"line 50", {1, 43, 20, 0}, 7},
      {"Line 4\r", {0, 0, 0, 0}, 4},     // near the top: line 0 stays at the top
      {"Line 48\r", {1, 41, 18, 0}, 7},  // early on a page: the top on the previous page
      {"Line 1\r", {0, 0, 0, 0}, 1},
      {"Line 100", {4, 93, 1, 0}, 7},
  };
  for (const Landing& c : cases) {
    ViewerSession session(NumberedLines(100));
    Find(session, c.Text);
    EXPECT_EQ(session.Place(), c.Position) << c.Text;
    // Column 3 of the found row carries the find attribute, 0x0B.
    EXPECT_EQ(session.AttrAt(c.FoundRow, 3), 0x0B) << c.Text;
  }
}

TEST(FindCommands, TheHitIsHighlightedWholeWhereverItComesIntoView) {
  ViewerSession session(NumberedLines(100));
  Find(session, "line 50");
  EXPECT_EQ(session.Text(7), " Line 50");
  // The whole row, from the margin to column 79, takes the find attribute. Row 6 keeps the text
  // attribute until the view moves down a line and the hit moves up onto it.
  for (int column : {0, 1, 30, 79}) EXPECT_EQ(session.AttrAt(7, column), 0x0B);
  EXPECT_EQ(session.AttrAt(6, 1), 0xF0);
  session.Press(kDown);
  EXPECT_EQ(session.AttrAt(6, 1), 0x0B);
}

// F clears the highlight before its prompt, and Esc then draws only the bars:
// the found line keeps its colours on the screen until the page is drawn
// again, the one place where the screen is not what a fresh drawing of the
// state would give.
TEST(FindCommands, AFindCancelledLeavesTheOldHighlightUntilThePageIsDrawn) {
  ViewerSession session(NumberedLines(100));
  Find(session, "line 50");
  session.Press('f');
  session.Press(kEscape);
  EXPECT_EQ(session.AttrAt(7, 1), 0x0B);
  const std::vector<platform::Cell> shown = session.Cells();
  session.RedrawFromState();
  EXPECT_NE(session.Cells(), shown);
  EXPECT_NE(session.AttrAt(7, 1), 0x0B);
  session.Press(kPageDown);
  session.Press(kPageUp);
  EXPECT_NE(session.AttrAt(7, 1), 0x0B);
}

TEST(FindCommands, AltFFindsWithoutHighlight) {
  ViewerSession session(NumberedLines(100));
  Find(session, "Line 50", kAltF);
  EXPECT_EQ(session.Position().TopLine, 43u);
  EXPECT_EQ(session.AttrAt(7, 1), 0xF0);
  session.Press('n');
  EXPECT_EQ(session.AttrAt(7, 1), 0xF0);
}

TEST(FindCommands, NextGoesOnAfterTheCurrentHit) {
  // Offsets: "xxxx" starts at 4 and the last "xx" at 14. Matching ignores case, so "XX" hits at 4.
  ViewerSession session("ab\r\nxxxx\r\ncd\r\nxx\r\n");
  Find(session, "XX");
  EXPECT_EQ(session.Viewer().Find().FindPosition, 4u);
  session.Press('n');
  // Next searches from the end of the current hit, so 4 + 2 gives 6 rather than the overlapping 5.
  EXPECT_EQ(session.Viewer().Find().FindPosition, 6u);
  session.Press('a');
  EXPECT_EQ(session.Viewer().Find().FindPosition, 14u);
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, 3u);
  // With no hit left, the message bar shows the not-found text. The following key only dismisses
  // it, and the found line stays 3.
  session.Press('n');
  EXPECT_EQ(session.Text(24), kNotFound);
  session.Press('z');
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, 3u);
  EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
}

TEST(FindCommands, PreviousWalksBackThroughTheHits) {
  ViewerSession session(NumberedLines(100));
  Find(session, "Line 1");
  const FileOffset first = session.Viewer().Find().FindPosition;
  session.Press({'n', 'n', 'p', 'p'});
  EXPECT_EQ(session.Viewer().Find().FindPosition, first);
  EXPECT_EQ(session.Position().TopLine, 0u);
  session.Press('p');
  EXPECT_EQ(session.Text(24), kNotFound);
  session.Press('p');  // the key that dismisses the message does nothing else
  EXPECT_EQ(session.Viewer().Find().FindPosition, first);
}

TEST(FindCommands, PreviousRightAfterFindIsNotFound) {
  ViewerSession session(NumberedLines(100));
  Find(session, "Line 70");
  const document::ViewPosition at = session.Position();
  session.Press('p');
  // Previous only steps back through hits already found, and right after a find there is no
  // earlier one.
  EXPECT_EQ(session.Text(24), kNotFound);
  session.Press(kEnter);
  EXPECT_EQ(session.Position(), at);
}

TEST(FindCommands, TextNotFoundLeavesTheView) {
  ViewerSession session(NumberedLines(100));
  session.Press(kPageDown);
  Find(session, "nowhere");
  EXPECT_EQ(session.Text(24), kNotFound);
  session.Press('q');  // dismisses the message, does not quit
  EXPECT_FALSE(session.Finished());
  // A failed search neither moves the view (still at 23 after Page Down) nor adds to the history.
  EXPECT_EQ(session.Position().TopLine, 23u);
  EXPECT_EQ(session.Viewer().Find().FindHistory.Size(), 0u);
}

TEST(FindCommands, EscapeKeepsTheHistoryAndTheTypedText) {
  ViewerSession session(NumberedLines(100));
  Find(session, "Line 2");
  session.Press('f');
  session.Type("Line 3  ");
  session.Press(kEscape);
  const auto& find = session.Viewer().Find();
  EXPECT_EQ(find.FindHistory.Size(), 1u);
  // The typed text is kept with its trailing blanks dropped, even though Esc cancelled the find.
  EXPECT_STREQ(reinterpret_cast<const char*>(find.FindText.data()), "Line 3");
  EXPECT_FALSE(session.Viewer().CurrentView().FoundLineHighlight);
  session.Press('n');  // searches the typed text, from after the old hit
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, 2u);
  EXPECT_TRUE(session.Viewer().CurrentView().FoundLineHighlight);
}

TEST(FindCommands, EmptyTextSearchesNothing) {
  ViewerSession session(NumberedLines(100));
  Find(session, "Line 50");
  session.Press('f');
  session.Type("   ");
  session.Press(kEnter);
  // Confirming only blanks empties the history and resets the position to 0 without moving the
  // view, so Next then finds nothing.
  EXPECT_EQ(session.Viewer().Find().FindHistory.Size(), 0u);
  EXPECT_EQ(session.Viewer().Find().FindPosition, 0u);
  EXPECT_EQ(session.Position().TopLine, 43u);
  session.Press('n');
  EXPECT_EQ(session.Position().TopLine, 43u);
}

TEST(FindCommands, LettersMatchEitherCase) {
  ViewerSession session("alpha\r\nBeta\r\ngAmMa\r\n");
  Find(session, "GAMMA");
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, 2u);
}

TEST(FindCommands, HitsLandOnTheRightLineWithLoneCrsAndLongLines) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "lone " + std::to_string(i) + "\r";
  text += std::string(9000, 'x') + "needle\r\n";
  for (int i = 0; i < 30; ++i) text += "after " + std::to_string(i) + "\r\n";
  ViewerSession session(text);
  Find(session, "needle");
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber,
            32u);  // the third piece of the long line
  Find(session, "after 3\r");
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, 36u);
  EXPECT_EQ(session.Text(7), " after 3");
}

TEST(FindCommands, HitKeepsTheSidewaysScroll) {
  ViewerSession session(NumberedLines(100));
  session.Press({kRight, kRight});
  Find(session, "Line 60");
  // Each Right scrolls ten columns, and the find leaves that column as it was.
  EXPECT_EQ(session.Position().Column, 20u);
}

TEST(FindCommands, AfterPrintingOrRowsNextSearchesFromTheTop) {
  for (console::KeyCode reset : {kAltP, console::KeyCode{'r'}}) {
    ViewerSession session("ab\r\nab\r\nab\r\nab\r\n");
    Find(session, "ab");
    session.Press({'n', 'n', reset});
    // Hits are at offsets 0, 4, 8 and 12. Both Alt-P and 'r' set the position back to 0, and Next
    // then goes to 4.
    EXPECT_EQ(session.Viewer().Find().FindPosition, 0u);
    session.Press('n');
    EXPECT_EQ(session.Viewer().Find().FindPosition, 4u);
  }
}

std::string TableOfContents() {
  // The entries end in dotted leaders (one of them spaced out) and page numbers. The headings they
  // name come after 40 filler lines, with "Introduction" preceded by a number.
  std::string text =
      "  Contents\r\n\r\n  Introduction ............ 3\r\n  Version 2.0 notes ...... 9\r\n";
  text += "  Using it . . . . . 12\r\n";
  for (int i = 0; i < 40; ++i) text += "filler " + std::to_string(i) + "\r\n";
  text += "1. Introduction\r\n";
  for (int i = 0; i < 10; ++i) text += "more " + std::to_string(i) + "\r\n";
  text += "Version 2.0 notes\r\nUsing it\r\n";
  return text;
}

TEST(FindCommands, TopLineFollowsATableOfContents) {
  ViewerSession session(TableOfContents());
  session.Press({kDown, kDown, 'l'});
  // 'l' takes the top line, "Introduction ............ 3", and keeps only the title: the leading
  // blanks, the leader and the page number are dropped.
  EXPECT_STREQ(reinterpret_cast<const char*>(session.Viewer().Find().FindText.data()),
               "Introduction");
  EXPECT_EQ(session.Text(2), " 1. Introduction");
  EXPECT_EQ(session.AttrAt(2, 5), 0xF1);  // the heading keeps its hue: L does not highlight
  session.Press(kAltL);
  EXPECT_EQ(session.Position().TopLine, 2u);
  session.Press({kDown, 'l'});
  // The title keeps its own dots and digits in "2.0"; only the trailing leader and number go.
  EXPECT_EQ(session.Text(2), " Version 2.0 notes");
  session.Press(kAltL);
  session.Press(kAltL);  // returns every time
  EXPECT_EQ(session.Position().TopLine, 3u);
  session.Press({kDown, 'l'});
  // The spaced leader ". . . . ." is dropped as well.
  EXPECT_EQ(session.Text(2), " Using it");
}

TEST(FindCommands, AfterTopLineNextDoesNothingAndPreviousIsNotFound) {
  ViewerSession session(TableOfContents());
  session.Press({kDown, kDown, 'l'});
  const document::ViewPosition at = session.Position();
  // After 'l', neither Next nor 'a' moves the view, and Previous has no earlier hit to go to.
  session.Press({'n', 'a'});
  EXPECT_EQ(session.Position(), at);
  session.Press('p');
  EXPECT_EQ(session.Text(24), kNotFound);
}

TEST(FindCommands, TopLineOfBlanksOrALeaderDoesNothing) {
  ViewerSession session("   \t \r\n....... 5\r\nx\r\n");
  session.Press('l');
  // A line of only blanks and a tab, or of only a leader and a number, yields no title, so no
  // return point is set.
  EXPECT_FALSE(session.Viewer().Find().LReturnPointValid);
  session.Press({kDown, 'l'});
  EXPECT_FALSE(session.Viewer().Find().LReturnPointValid);
}

TEST(FindCommands, ReturnBeforeTopLineAndAfterRowsDoesNothing) {
  ViewerSession session(TableOfContents());
  session.Press({kPageDown, kAltL});
  // Alt-L with no earlier 'l' leaves the view where Page Down put it.
  EXPECT_EQ(session.Position().TopLine, 23u);
  session.Press({kHome, kDown, kDown, 'l', 'r', kEnd, kAltL});
  EXPECT_NE(session.Position().TopLine, 2u);
}

TEST(FindCommands, HistoryGrowsPastTheOldLimit) {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "x\r\n";
  ViewerSession session(text);
  Find(session, "x", kAltF);
  for (int i = 0; i < 1400; ++i) session.Press('n');
  // The history holds the first hit plus one for each of the 1400 Nexts, 1401 in all. Walking back
  // 1400 times reaches the hit at offset 0.
  EXPECT_EQ(session.Viewer().Find().FindHistory.Size(), 1401u);
  for (int i = 0; i < 1400; ++i) session.Press('p');
  EXPECT_EQ(session.Viewer().Find().FindPosition, 0u);
}

}  // namespace
}  // namespace inkpeek::testing
