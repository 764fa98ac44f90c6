// The terminal backend seen through a real pseudo-terminal: the probe program
// draws every glyph and every colour pair, scrolls, changes the cursor and
// the mode, and the terminal must show exactly that.

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "pty_session.h"
#include "terminal/cell_style.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

using terminal::AnsiColour;

constexpr int kStatusRow = 24;

class TerminalScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  // Starts the probe's picture and waits until it shows.
  std::unique_ptr<PtySession> startPicture(PtyOptions options = {}) {
    auto session = std::make_unique<PtySession>(INKPEEK_TERMINAL_PROBE,
                                                std::vector<std::string>{"screen"}, options);
    EXPECT_TRUE(session->waitForText("Keys: 0 last 0000")) << session->screenText();
    // The cursor comes after the cells: let the whole first frame arrive.
    EXPECT_TRUE(session->waitQuiet(50ms));
    return session;
  }

  // Types `c` and waits until the probe has taken it and the terminal has
  // all of its answer (the cursor comes after the cells).
  static void press(PtySession& session, char32_t c, int count) {
    session.sendCharacter(c);
    ASSERT_TRUE(session.waitForText("Keys: " + std::to_string(count) + " "))
        << session.screenText();
    ASSERT_TRUE(session.waitQuiet(50ms));
  }
};

TEST_F(TerminalScreenTest, EveryByteShowsAsItsPcGlyph) {
  auto session = startPicture();
  for (int byte = 0; byte < 256; ++byte) {
    const TerminalCell cell = session->cell(1 + byte / 64, byte % 64);
    EXPECT_EQ(cell.text, platform::utf8(platform::cp437ToUnicode(static_cast<std::uint8_t>(byte))))
        << "byte " << byte;
  }
}

TEST_F(TerminalScreenTest, EveryAttributeShowsItsSixteenColours) {
  auto session = startPicture();
  for (int background = 0; background < 16; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const TerminalCell cell = session->cell(5 + background, foreground * 2);
      ASSERT_EQ(cell.text, std::string(1, static_cast<char>('A' + foreground)));
      EXPECT_EQ(cell.foreground, TerminalColour::indexed(AnsiColour(foreground)))
          << "attribute " << background * 16 + foreground;
      EXPECT_EQ(cell.background, TerminalColour::indexed(AnsiColour(background)))
          << "attribute " << background * 16 + foreground;
      EXPECT_FALSE(cell.blink);
    }
  }
  // The PC's blue (1) and red (4) are ANSI's 4 and 1.
  EXPECT_EQ(session->cell(5 + 1, 4 * 2).background, TerminalColour::indexed(4));
  EXPECT_EQ(session->cell(5 + 1, 4 * 2).foreground, TerminalColour::indexed(1));
}

// xterm-direct takes RGB values for colour numbers; with COLORTERM saying the
// terminal shows them, every colour is the VGA's own.
TEST_F(TerminalScreenTest, OnATrueColourTerminalTheColoursAreTheVgaPalettes) {
  if (!terminalTypeKnown("xterm-direct")) {
    GTEST_SKIP() << "xterm-direct is not in terminfo: install ncurses-term";
  }
  // Black and blue one step of green off, clear of the terminal's palette numbers.
  const std::uint32_t shown[16] = {0x000100, 0x0001AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  const auto rgb = [](std::uint32_t value) {
    return TerminalColour{TerminalColour::Kind::kRgb, 0, value};
  };
  PtyOptions options;
  options.term = "xterm-direct";
  options.colourTerm = "truecolor";
  auto session = startPicture(options);
  for (int background = 0; background < 16; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const TerminalCell cell = session->cell(5 + background, foreground * 2);
      EXPECT_EQ(cell.foreground, rgb(shown[foreground]))
          << "attribute " << background * 16 + foreground;
      EXPECT_EQ(cell.background, rgb(shown[background]))
          << "attribute " << background * 16 + foreground;
    }
  }
  EXPECT_EQ(session->cell(0, 1).background, rgb(0x00AAAA));  // the cyan bar
  EXPECT_EQ(session->rowText(24).find("Ink-Peek:"), std::string::npos) << session->screenText();
}

TEST_F(TerminalScreenTest, WithBlinkingSelectedBitSevenBlinksOverADimBackground) {
  auto session = startPicture();
  press(*session, 'b', 1);
  const TerminalCell brightWhiteOnBlue = session->cell(5 + 9, 15 * 2);  // attribute 9Fh
  EXPECT_TRUE(brightWhiteOnBlue.blink);
  EXPECT_EQ(brightWhiteOnBlue.background, TerminalColour::indexed(AnsiColour(1)));
  EXPECT_FALSE(session->cell(5 + 1, 15 * 2).blink);  // 1Fh
}

TEST_F(TerminalScreenTest, AOneRowScrollReachesTheTerminalAsAScroll) {
  auto session = startPicture();
  ASSERT_TRUE(session->waitQuiet());
  const std::string rowBelowTitle = session->rowText(2);
  const std::size_t before = session->bytesReceived();
  const int movedBefore = session->movedRectangles();

  session->sendKey(Key::kDown);
  ASSERT_TRUE(session->waitForText("Line 1"));
  ASSERT_TRUE(session->waitQuiet());

  EXPECT_EQ(session->rowText(1), rowBelowTitle);
  EXPECT_EQ(session->rowText(23).substr(0, 6), "Line 1");
  EXPECT_GT(session->movedRectangles(), movedBefore);
  // One new row and the status bar, not the 4 KB of a repainted screen.
  EXPECT_LT(session->bytesReceived() - before, 300u);
}

TEST_F(TerminalScreenTest, AScrollDownAlsoMovesTheRows) {
  auto session = startPicture();
  const std::string firstTextRow = session->rowText(1);
  const int movedBefore = session->movedRectangles();
  session->sendKey(Key::kUp);
  ASSERT_TRUE(session->waitForText("Line 1"));
  EXPECT_EQ(session->rowText(2), firstTextRow);
  EXPECT_GT(session->movedRectangles(), movedBefore);
}

TEST_F(TerminalScreenTest, CursorFollowsTheAdapterShapeAndVisibility) {
  auto session = startPicture();
  EXPECT_FALSE(session->cursor().visible);

  press(*session, 'c', 1);
  TerminalCursor cursor = session->cursor();
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.row, kStatusRow);
  EXPECT_EQ(cursor.column, 30);
  EXPECT_EQ(cursor.shape, 2);  // underline

  press(*session, 'i', 2);
  EXPECT_TRUE(session->cursor().visible);
  EXPECT_EQ(session->cursor().shape, 1);  // block: the tall Insert cursor

  press(*session, 'h', 3);
  EXPECT_FALSE(session->cursor().visible);
}

TEST_F(TerminalScreenTest, AModeChangeRepaintsTheTallerScreen) {
  auto session = startPicture(ofSize(50));
  EXPECT_TRUE(session->rowText(49).starts_with(" Keys: 0"));
  press(*session, 'n', 1);  // 80x25
  EXPECT_TRUE(session->rowText(24).starts_with(" Keys: 1")) << session->screenText();
  EXPECT_EQ(session->rowText(30), std::string(80, ' '));
  press(*session, 't', 2);  // back to the 8x8 font's 50 rows
  EXPECT_TRUE(session->rowText(49).starts_with(" Keys: 2")) << session->screenText();
  EXPECT_EQ(session->cell(1, 1).text, "\u263A");
}

TEST_F(TerminalScreenTest, QuittingRestoresTheMainScreenAndCursor) {
  auto session = startPicture();
  EXPECT_TRUE(session->alternateScreen());
  const std::size_t mark = session->bytesReceived();
  session->sendCharacter('q');
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
  EXPECT_FALSE(session->alternateScreen());
  EXPECT_TRUE(session->cursor().visible);
  EXPECT_NE(session->output().find("\x1b[?1007l", mark), std::string::npos)
      << "the wheel's alternate-scroll mode left on";
}

// The wheel sends arrow keys on the alternate screen (alternate-scroll mode);
// no mouse reporting, which would take selection away from the user.
TEST_F(TerminalScreenTest, TheWheelTurnsIntoArrowKeysWithoutCapturingTheMouse) {
  auto session = startPicture();
  const std::string& output = session->output();
  const std::size_t alternateScreen = output.find("\x1b[?1049h");
  ASSERT_NE(alternateScreen, std::string::npos);
  EXPECT_NE(output.find("\x1b[?1007h", alternateScreen), std::string::npos);
  for (const std::string_view reporting : {"?1000h", "?1002h", "?1003h", "?1006h", "?1015h"}) {
    EXPECT_EQ(output.find(reporting), std::string::npos) << reporting;
  }
}

TEST_F(TerminalScreenTest, TerminalsWithoutTheModeAreNotAskedForIt) {
  for (const std::string term : {"screen", "linux"}) {
    ASSERT_TRUE(terminalTypeKnown(term)) << "install ncurses-base for " << term;
    PtyOptions options;
    options.term = term;
    PtySession session(INKPEEK_TERMINAL_PROBE, {"screen"}, options);
    ASSERT_TRUE(session.waitForText("Terminal probe")) << term;
    ASSERT_TRUE(session.waitQuiet());
    EXPECT_EQ(session.output().find("?1007"), std::string::npos) << term;
  }
}

TEST_F(TerminalScreenTest, AProgramThatNeverWaitsForAKeyLeavesTheScreenAlone) {
  PtySession session(INKPEEK_TERMINAL_PROBE, {"idle"});
  EXPECT_EQ(exitCode(session.waitForExit()), 0);
  EXPECT_EQ(session.bytesReceived(), 0u) << session.output();
  EXPECT_FALSE(session.alternateScreenEverUsed());
}

TEST_F(TerminalScreenTest, ResizingRepaintsTheWholeScreen) {
  auto session = startPicture();
  ASSERT_TRUE(session->waitQuiet());
  session->blankLocally();
  session->resize(30, 100);
  ASSERT_TRUE(session->waitForText("Terminal probe")) << session->screenText();
  ASSERT_TRUE(session->waitQuiet());
  EXPECT_TRUE(session->rowText(0).starts_with(" Terminal probe")) << session->screenText();
  EXPECT_TRUE(session->rowText(24).starts_with(" Keys: 0")) << session->screenText();
  EXPECT_EQ(session->cell(1, 1).text, "\u263A");
}

}  // namespace
}  // namespace inkpeek::testing
