// The viewer's commands through a real terminal: paging, hue colours, and a
// find with its prompt and cursor, as a user sees them.

#include <gtest/gtest.h>

#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal/cell_style.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

using terminal::AnsiColour;

class ViewerCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TerminalTypeKnown("xterm-256color")); }

  // Writes doc.txt into the temporary directory and starts the viewer on it with default options.
  // It then waits for the " Ink-Peek" title and for the output to go quiet. A failed wait is only
  // an EXPECT, so the session is still returned and the test's own checks report what the screen
  // held.
  std::unique_ptr<PtySession> View(const std::string& contents) {
    const std::string file = dir_.Write("doc.txt", contents);
    auto session = std::make_unique<PtySession>(INKPEEK_BINARY, std::vector<std::string>{file});
    EXPECT_TRUE(session->WaitForText(" Ink-Peek")) << session->ScreenText();
    EXPECT_TRUE(session->WaitQuiet());
    return session;
  }
  // Sends a key and waits until the screen has settled.
  static void Press(PtySession& session, Key key) {
    session.SendKey(key);
    EXPECT_TRUE(session.WaitQuiet(100ms));
  }
  // Sends one byte at a time and waits for quiet after each, so the cursor column read afterwards
  // reflects every character. The cast through unsigned char keeps bytes above 127 from turning
  // into negative code points.
  static void Type(PtySession& session, std::string_view text) {
    for (char c : text) {
      session.SendCharacter(static_cast<unsigned char>(c));
      EXPECT_TRUE(session.WaitQuiet(50ms));
    }
  }

  TempDir dir_;
};

TEST_F(ViewerCommandsTest, PagingThroughAFile) {
  auto session = View(NumberedLines(100));
  Press(*session, Key::kPageDown);
  EXPECT_EQ(session->RowText(1).substr(0, 8), " Line 24");
  EXPECT_NE(session->RowText(0).find("    24 \u2666"), std::string::npos) << session->RowText(0);
  Press(*session, Key::kEnd);
  EXPECT_EQ(session->RowText(1).substr(0, 8), " Line 93");
  EXPECT_EQ(session->RowText(9).substr(0, 9), "         ");
  Press(*session, Key::kUp);
  EXPECT_EQ(session->RowText(1).substr(0, 8), " Line 92");
  Press(*session, Key::kPageUp);
  EXPECT_EQ(session->RowText(1).substr(0, 8), " Line 69");
  Press(*session, Key::kHome);
  EXPECT_EQ(session->RowText(1).substr(0, 7), " Line 1");
  session->SendCharacter('q');
  EXPECT_EQ(session->WaitForExit(), 0);
}

// Colours are given as PC colour numbers passed through AnsiColour. Columns 0 and 79 lie outside
// the text, so the heading's colours must cover the whole row. Row 4 is the file's fourth line,
// "1. Introduction".
TEST_F(ViewerCommandsTest, HueColoursReachTheTerminal) {
  auto session = View("Title\r\n\r\n\r\n1. Introduction\r\n> quoted\r\nplain\r\n");
  const TerminalColour white = TerminalColour::Indexed(AnsiColour(15));
  for (int column : {0, 5, 79}) {
    EXPECT_EQ(session->CellAt(4, column).Foreground, TerminalColour::Indexed(AnsiColour(1)))
        << column;
    EXPECT_EQ(session->CellAt(4, column).Background, white);
    EXPECT_EQ(session->CellAt(5, column).Foreground, TerminalColour::Indexed(AnsiColour(4)))
        << column;
  }
  EXPECT_EQ(session->CellAt(6, 1).Foreground, TerminalColour::Indexed(AnsiColour(0)));
}

TEST_F(ViewerCommandsTest, FindShowsThePromptTheCursorAndTheHit) {
  auto session = View(NumberedLines(100));
  session->SendCharacter('f');
  ASSERT_TRUE(session->WaitForText("Text to Find (from top of file):"));
  EXPECT_TRUE(session->WaitQuiet(100ms));
  TerminalCursor cursor = session->Cursor();
  EXPECT_TRUE(cursor.Visible);
  EXPECT_EQ(cursor.Row, 24);
  EXPECT_EQ(cursor.Column, 34);
  const int normalShape = cursor.CursorShape;
  Type(*session, "line 60");
  EXPECT_EQ(session->Cursor().Column, 41);
  Press(*session, Key::kEnter);
  EXPECT_FALSE(session->Cursor().Visible);
  EXPECT_EQ(session->RowText(7).substr(0, 8), " Line 60");
  const TerminalColour cyan = TerminalColour::Indexed(AnsiColour(11));
  EXPECT_EQ(session->CellAt(7, 2).Foreground, cyan);
  EXPECT_EQ(session->CellAt(7, 79).Background, TerminalColour::Indexed(AnsiColour(0)));
  EXPECT_NE(session->RowText(24).find("Q(uit)"), std::string::npos);

  // With Insert on when the prompt opens, the cursor is the taller one.
  Press(*session, Key::kInsert);
  session->SendCharacter('f');
  ASSERT_TRUE(session->WaitForText("Text to Find"));
  EXPECT_TRUE(session->WaitQuiet(100ms));
  EXPECT_TRUE(session->Cursor().Visible);
  EXPECT_NE(session->Cursor().CursorShape, normalShape);
  Press(*session, Key::kEscape);
  EXPECT_FALSE(session->Cursor().Visible);
}

}  // namespace
}  // namespace inkpeek::testing
