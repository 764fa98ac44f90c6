// Terminals that cannot show everything the PC screen holds: the program
// still runs, shows the nearest thing, and says plainly what is missing on
// the last row until the next key.

#include <gtest/gtest.h>

#include "pty_session.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

std::unique_ptr<PtySession> StartPicture(const PtyOptions& options) {
  auto session = std::make_unique<PtySession>(INKPEEK_TERMINAL_PROBE,
                                              std::vector<std::string>{"screen"}, options);
  EXPECT_TRUE(session->WaitForText("Terminal probe")) << session->ScreenText();
  EXPECT_TRUE(session->WaitQuiet());
  return session;
}

// Bright foregrounds bold over their dim colour, bright backgrounds dim; the
// notice says so until the next key.
void ExpectEightColours(PtySession& session) {
  const TerminalCell yellowOnBrightBlue = session.CellAt(5 + 9, 14 * 2);  // attribute 9Eh
  EXPECT_EQ(yellowOnBrightBlue.Foreground, TerminalColour::Indexed(3));
  EXPECT_TRUE(yellowOnBrightBlue.Bold);
  EXPECT_EQ(yellowOnBrightBlue.Background, TerminalColour::Indexed(4));
  const TerminalCell redOnBlack = session.CellAt(5, 4 * 2);  // attribute 04h
  EXPECT_EQ(redOnBlack.Foreground, TerminalColour::Indexed(1));
  EXPECT_FALSE(redOnBlack.Bold);

  EXPECT_NE(session.RowText(24).find("8 colours only"), std::string::npos) << session.ScreenText();
  session.SendCharacter('x');
  ASSERT_TRUE(session.WaitForText("Keys: 1 last 0078")) << session.ScreenText();
  EXPECT_EQ(session.RowText(24).find("8 colours"), std::string::npos);
}

// xterm has eight colours; xterm-direct without COLORTERM has RGB values
// where the bright eight would be.
TEST(TerminalLimitsTest, EightColoursShowBrightTextBoldAndBrightBackgroundsDim) {
  for (const std::string term : {"xterm", "xterm-direct"}) {
    if (!TerminalTypeKnown(term))
      GTEST_SKIP() << term << " is not in terminfo: install ncurses-term";
    PtyOptions options;
    options.Term = term;
    ExpectEightColours(*StartPicture(options));
  }
}

TEST(TerminalLimitsTest, WithoutUtf8LineDrawingAndLookAlikesStandIn) {
  PtyOptions options;
  options.Locale = "C";
  auto session = StartPicture(options);
  EXPECT_EQ(session->CellAt(21, 0).Text, "\u250C");      // ╔ through the line-drawing set: ┌
  EXPECT_EQ(session->CellAt(21, 1).Text, "\u2500");      // ═ as ─
  EXPECT_EQ(session->CellAt(3, 0x82 - 0x80).Text, "e");  // é
  EXPECT_EQ(session->CellAt(1, 1).Text, "@");            // ☺ (01h)
  EXPECT_NE(session->RowText(24).find("not UTF-8"), std::string::npos) << session->ScreenText();
}

TEST(TerminalLimitsTest, ASmallTerminalShowsWhatFitsAndSaysSo) {
  auto session = StartPicture(OfSize(20, 70));
  EXPECT_TRUE(session->RowText(0).starts_with(" Terminal probe"));
  EXPECT_EQ(session->CellAt(4, 62).Text, "\u25A0");  // FEh, still inside the 70 columns
  EXPECT_NE(session->RowText(19).find("only 70 of the screen's 80 columns show"), std::string::npos)
      << session->ScreenText();
  session->SendKey(Key::kDown);
  ASSERT_TRUE(session->WaitQuiet());
  EXPECT_EQ(session->RowText(19).find("columns show"), std::string::npos) << session->ScreenText();
  session->SendCharacter('q');
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

}  // namespace
}  // namespace inkpeek::testing
