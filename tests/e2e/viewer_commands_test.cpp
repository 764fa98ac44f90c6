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
  void SetUp() override { ASSERT_TRUE(terminalTypeKnown("xterm-256color")); }

  std::unique_ptr<PtySession> view(const std::string& contents) {
    const std::string file = dir_.write("doc.txt", contents);
    auto session = std::make_unique<PtySession>(INKPEEK_BINARY, std::vector<std::string>{file});
    EXPECT_TRUE(session->waitForText(" Ink-Peek")) << session->screenText();
    EXPECT_TRUE(session->waitQuiet());
    return session;
  }
  // Sends a key and waits until the screen has settled.
  static void press(PtySession& session, Key key) {
    session.sendKey(key);
    EXPECT_TRUE(session.waitQuiet(100ms));
  }
  static void type(PtySession& session, std::string_view text) {
    for (char c : text) {
      session.sendCharacter(static_cast<unsigned char>(c));
      EXPECT_TRUE(session.waitQuiet(50ms));
    }
  }

  TempDir dir_;
};

TEST_F(ViewerCommandsTest, PagingThroughAFile) {
  auto session = view(numberedLines(100));
  press(*session, Key::kPageDown);
  EXPECT_EQ(session->rowText(1).substr(0, 8), " Line 24");
  EXPECT_NE(session->rowText(0).find("    24 \u2666"), std::string::npos) << session->rowText(0);
  press(*session, Key::kEnd);
  EXPECT_EQ(session->rowText(1).substr(0, 8), " Line 93");
  EXPECT_EQ(session->rowText(9).substr(0, 9), "         ");
  press(*session, Key::kUp);
  EXPECT_EQ(session->rowText(1).substr(0, 8), " Line 92");
  press(*session, Key::kPageUp);
  EXPECT_EQ(session->rowText(1).substr(0, 8), " Line 69");
  press(*session, Key::kHome);
  EXPECT_EQ(session->rowText(1).substr(0, 7), " Line 1");
  session->sendCharacter('q');
  EXPECT_EQ(session->waitForExit(), 0);
}

TEST_F(ViewerCommandsTest, HueColoursReachTheTerminal) {
  auto session = view("Title\r\n\r\n\r\n1. Introduction\r\n> quoted\r\nplain\r\n");
  const TerminalColour white = TerminalColour::indexed(AnsiColour(15));
  for (int column : {0, 5, 79}) {
    EXPECT_EQ(session->cell(4, column).foreground, TerminalColour::indexed(AnsiColour(1)))
        << column;
    EXPECT_EQ(session->cell(4, column).background, white);
    EXPECT_EQ(session->cell(5, column).foreground, TerminalColour::indexed(AnsiColour(4)))
        << column;
  }
  EXPECT_EQ(session->cell(6, 1).foreground, TerminalColour::indexed(AnsiColour(0)));
}

TEST_F(ViewerCommandsTest, FindShowsThePromptTheCursorAndTheHit) {
  auto session = view(numberedLines(100));
  session->sendCharacter('f');
  ASSERT_TRUE(session->waitForText("Text to Find (from top of file):"));
  EXPECT_TRUE(session->waitQuiet(100ms));
  TerminalCursor cursor = session->cursor();
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.row, 24);
  EXPECT_EQ(cursor.column, 34);
  const int normalShape = cursor.shape;
  type(*session, "line 60");
  EXPECT_EQ(session->cursor().column, 41);
  press(*session, Key::kEnter);
  EXPECT_FALSE(session->cursor().visible);
  EXPECT_EQ(session->rowText(7).substr(0, 8), " Line 60");
  const TerminalColour cyan = TerminalColour::indexed(AnsiColour(11));
  EXPECT_EQ(session->cell(7, 2).foreground, cyan);
  EXPECT_EQ(session->cell(7, 79).background, TerminalColour::indexed(AnsiColour(0)));
  EXPECT_NE(session->rowText(24).find("Q(uit)"), std::string::npos);

  // With Insert on when the prompt opens, the cursor is the taller one.
  press(*session, Key::kInsert);
  session->sendCharacter('f');
  ASSERT_TRUE(session->waitForText("Text to Find"));
  EXPECT_TRUE(session->waitQuiet(100ms));
  EXPECT_TRUE(session->cursor().visible);
  EXPECT_NE(session->cursor().shape, normalShape);
  press(*session, Key::kEscape);
  EXPECT_FALSE(session->cursor().visible);
}

}  // namespace
}  // namespace inkpeek::testing
