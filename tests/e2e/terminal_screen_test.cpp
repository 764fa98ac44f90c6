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
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  // Starts the probe's picture and waits until it shows.
  std::unique_ptr<PtySession> StartPicture(PtyOptions options = {}) {
    auto session = std::make_unique<PtySession>(INKPEEK_TERMINAL_PROBE,
                                                std::vector<std::string>{"screen"}, options);
    EXPECT_TRUE(session->WaitForText("Keys: 0 last 0000")) << session->ScreenText();
    // The cursor comes after the cells: let the whole first frame arrive.
    EXPECT_TRUE(session->WaitQuiet(50ms));
    return session;
  }

  // Types `c` and waits until the probe has taken it and the terminal has
  // all of its answer (the cursor comes after the cells).
  static void Press(PtySession& session, char32_t c, int count) {
    session.SendCharacter(c);
    ASSERT_TRUE(session.WaitForText("Keys: " + std::to_string(count) + " "))
        << session.ScreenText();
    ASSERT_TRUE(session.WaitQuiet(50ms));
  }
};

TEST_F(TerminalScreenTest, EveryByteShowsAsItsPcGlyph) {
  auto session = StartPicture();
  for (int byte = 0; byte < 256; ++byte) {
    const TerminalCell cell = session->CellAt(1 + byte / 64, byte % 64);
    EXPECT_EQ(cell.Text, platform::Utf8(platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte))))
        << "byte " << byte;
  }
}

TEST_F(TerminalScreenTest, EveryAttributeShowsItsSixteenColours) {
  auto session = StartPicture();
  for (int background = 0; background < 16; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const TerminalCell cell = session->CellAt(5 + background, foreground * 2);
      ASSERT_EQ(cell.Text, std::string(1, static_cast<char>('A' + foreground)));
      EXPECT_EQ(cell.Foreground, TerminalColour::Indexed(AnsiColour(foreground)))
          << "attribute " << background * 16 + foreground;
      EXPECT_EQ(cell.Background, TerminalColour::Indexed(AnsiColour(background)))
          << "attribute " << background * 16 + foreground;
      EXPECT_FALSE(cell.Blink);
    }
  }
  // The PC's blue (1) and red (4) are ANSI's 4 and 1.
  EXPECT_EQ(session->CellAt(5 + 1, 4 * 2).Background, TerminalColour::Indexed(4));
  EXPECT_EQ(session->CellAt(5 + 1, 4 * 2).Foreground, TerminalColour::Indexed(1));
}

// xterm-direct takes RGB values for colour numbers; with COLORTERM saying the
// terminal shows them, every colour is the VGA's own.
TEST_F(TerminalScreenTest, OnATrueColourTerminalTheColoursAreTheVgaPalettes) {
  if (!TerminalTypeKnown("xterm-direct")) {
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
  options.Term = "xterm-direct";
  options.ColourTerm = "truecolor";
  auto session = StartPicture(options);
  for (int background = 0; background < 16; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const TerminalCell cell = session->CellAt(5 + background, foreground * 2);
      EXPECT_EQ(cell.Foreground, rgb(shown[foreground]))
          << "attribute " << background * 16 + foreground;
      EXPECT_EQ(cell.Background, rgb(shown[background]))
          << "attribute " << background * 16 + foreground;
    }
  }
  EXPECT_EQ(session->CellAt(0, 1).Background, rgb(0x00AAAA));  // the cyan bar
  EXPECT_EQ(session->RowText(24).find("Ink-Peek:"), std::string::npos) << session->ScreenText();
}

TEST_F(TerminalScreenTest, WithBlinkingSelectedBitSevenBlinksOverADimBackground) {
  auto session = StartPicture();
  Press(*session, 'b', 1);
  const TerminalCell brightWhiteOnBlue = session->CellAt(5 + 9, 15 * 2);  // attribute 9Fh
  EXPECT_TRUE(brightWhiteOnBlue.Blink);
  EXPECT_EQ(brightWhiteOnBlue.Background, TerminalColour::Indexed(AnsiColour(1)));
  EXPECT_FALSE(session->CellAt(5 + 1, 15 * 2).Blink);  // 1Fh
}

TEST_F(TerminalScreenTest, AOneRowScrollReachesTheTerminalAsAScroll) {
  auto session = StartPicture();
  ASSERT_TRUE(session->WaitQuiet());
  const std::string rowBelowTitle = session->RowText(2);
  const std::size_t before = session->BytesReceived();
  const int movedBefore = session->MovedRectangles();

  session->SendKey(Key::kDown);
  ASSERT_TRUE(session->WaitForText("Line 1"));
  ASSERT_TRUE(session->WaitQuiet());

  EXPECT_EQ(session->RowText(1), rowBelowTitle);
  EXPECT_EQ(session->RowText(23).substr(0, 6), "Line 1");
  EXPECT_GT(session->MovedRectangles(), movedBefore);
  // One new row and the status bar, not the 4 KB of a repainted screen.
  EXPECT_LT(session->BytesReceived() - before, 300u);
}

TEST_F(TerminalScreenTest, AScrollDownAlsoMovesTheRows) {
  auto session = StartPicture();
  const std::string firstTextRow = session->RowText(1);
  const int movedBefore = session->MovedRectangles();
  session->SendKey(Key::kUp);
  ASSERT_TRUE(session->WaitForText("Line 1"));
  EXPECT_EQ(session->RowText(2), firstTextRow);
  EXPECT_GT(session->MovedRectangles(), movedBefore);
}

TEST_F(TerminalScreenTest, CursorFollowsTheAdapterShapeAndVisibility) {
  auto session = StartPicture();
  EXPECT_FALSE(session->Cursor().Visible);

  Press(*session, 'c', 1);
  TerminalCursor cursor = session->Cursor();
  EXPECT_TRUE(cursor.Visible);
  EXPECT_EQ(cursor.Row, kStatusRow);
  EXPECT_EQ(cursor.Column, 30);
  EXPECT_EQ(cursor.CursorShape, 2);  // underline

  Press(*session, 'i', 2);
  EXPECT_TRUE(session->Cursor().Visible);
  EXPECT_EQ(session->Cursor().CursorShape, 1);  // block: the tall Insert cursor

  Press(*session, 'h', 3);
  EXPECT_FALSE(session->Cursor().Visible);
}

TEST_F(TerminalScreenTest, AModeChangeRepaintsTheTallerScreen) {
  auto session = StartPicture(OfSize(50));
  EXPECT_TRUE(session->RowText(49).starts_with(" Keys: 0"));
  Press(*session, 'n', 1);  // 80x25
  EXPECT_TRUE(session->RowText(24).starts_with(" Keys: 1")) << session->ScreenText();
  EXPECT_EQ(session->RowText(30), std::string(80, ' '));
  Press(*session, 't', 2);  // back to the 8x8 font's 50 rows
  EXPECT_TRUE(session->RowText(49).starts_with(" Keys: 2")) << session->ScreenText();
  EXPECT_EQ(session->CellAt(1, 1).Text, "\u263A");
}

TEST_F(TerminalScreenTest, QuittingRestoresTheMainScreenAndCursor) {
  auto session = StartPicture();
  EXPECT_TRUE(session->AlternateScreen());
  const std::size_t mark = session->BytesReceived();
  session->SendCharacter('q');
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
  EXPECT_FALSE(session->AlternateScreen());
  EXPECT_TRUE(session->Cursor().Visible);
  EXPECT_NE(session->Output().find("\x1b[?1007l", mark), std::string::npos)
      << "the wheel's alternate-scroll mode left on";
}

// The wheel sends arrow keys on the alternate screen (alternate-scroll mode);
// no mouse reporting, which would take selection away from the user.
TEST_F(TerminalScreenTest, TheWheelTurnsIntoArrowKeysWithoutCapturingTheMouse) {
  auto session = StartPicture();
  const std::string& output = session->Output();
  const std::size_t alternateScreen = output.find("\x1b[?1049h");
  ASSERT_NE(alternateScreen, std::string::npos);
  EXPECT_NE(output.find("\x1b[?1007h", alternateScreen), std::string::npos);
  for (const std::string_view reporting : {"?1000h", "?1002h", "?1003h", "?1006h", "?1015h"}) {
    EXPECT_EQ(output.find(reporting), std::string::npos) << reporting;
  }
}

TEST_F(TerminalScreenTest, TerminalsWithoutTheModeAreNotAskedForIt) {
  for (const std::string term : {"screen", "linux"}) {
    ASSERT_TRUE(TerminalTypeKnown(term)) << "install ncurses-base for " << term;
    PtyOptions options;
    options.Term = term;
    PtySession session(INKPEEK_TERMINAL_PROBE, {"screen"}, options);
    ASSERT_TRUE(session.WaitForText("Terminal probe")) << term;
    ASSERT_TRUE(session.WaitQuiet());
    EXPECT_EQ(session.Output().find("?1007"), std::string::npos) << term;
  }
}

TEST_F(TerminalScreenTest, AProgramThatNeverWaitsForAKeyLeavesTheScreenAlone) {
  PtySession session(INKPEEK_TERMINAL_PROBE, {"idle"});
  EXPECT_EQ(ExitCode(session.WaitForExit()), 0);
  EXPECT_EQ(session.BytesReceived(), 0u) << session.Output();
  EXPECT_FALSE(session.AlternateScreenEverUsed());
}

TEST_F(TerminalScreenTest, ResizingRepaintsTheWholeScreen) {
  auto session = StartPicture();
  ASSERT_TRUE(session->WaitQuiet());
  session->BlankLocally();
  session->Resize(30, 100);
  ASSERT_TRUE(session->WaitForText("Terminal probe")) << session->ScreenText();
  ASSERT_TRUE(session->WaitQuiet());
  EXPECT_TRUE(session->RowText(0).starts_with(" Terminal probe")) << session->ScreenText();
  EXPECT_TRUE(session->RowText(24).starts_with(" Keys: 0")) << session->ScreenText();
  EXPECT_EQ(session->CellAt(1, 1).Text, "\u263A");
}

}  // namespace
}  // namespace inkpeek::testing
