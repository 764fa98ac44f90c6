// Terminals that cannot show everything the PC screen holds: the program
// still runs, shows the nearest thing, and says plainly what is missing on
// the last row until the next key.

#include <gtest/gtest.h>

#include "pty_session.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

std::unique_ptr<PtySession> startPicture(const PtyOptions& options) {
  auto session = std::make_unique<PtySession>(INKPEEK_TERMINAL_PROBE,
                                              std::vector<std::string>{"screen"}, options);
  EXPECT_TRUE(session->waitForText("Terminal probe")) << session->screenText();
  EXPECT_TRUE(session->waitQuiet());
  return session;
}

// Bright foregrounds bold over their dim colour, bright backgrounds dim; the
// notice says so until the next key.
void expectEightColours(PtySession& session) {
  const TerminalCell yellowOnBrightBlue = session.cell(5 + 9, 14 * 2);  // attribute 9Eh
  EXPECT_EQ(yellowOnBrightBlue.foreground, TerminalColour::indexed(3));
  EXPECT_TRUE(yellowOnBrightBlue.bold);
  EXPECT_EQ(yellowOnBrightBlue.background, TerminalColour::indexed(4));
  const TerminalCell redOnBlack = session.cell(5, 4 * 2);  // attribute 04h
  EXPECT_EQ(redOnBlack.foreground, TerminalColour::indexed(1));
  EXPECT_FALSE(redOnBlack.bold);

  EXPECT_NE(session.rowText(24).find("8 colours only"), std::string::npos) << session.screenText();
  session.sendCharacter('x');
  ASSERT_TRUE(session.waitForText("Keys: 1 last 0078")) << session.screenText();
  EXPECT_EQ(session.rowText(24).find("8 colours"), std::string::npos);
}

// xterm has eight colours; xterm-direct without COLORTERM has RGB values
// where the bright eight would be.
TEST(TerminalLimitsTest, EightColoursShowBrightTextBoldAndBrightBackgroundsDim) {
  for (const std::string term : {"xterm", "xterm-direct"}) {
    if (!terminalTypeKnown(term))
      GTEST_SKIP() << term << " is not in terminfo: install ncurses-term";
    PtyOptions options;
    options.term = term;
    expectEightColours(*startPicture(options));
  }
}

TEST(TerminalLimitsTest, WithoutUtf8LineDrawingAndLookAlikesStandIn) {
  PtyOptions options;
  options.locale = "C";
  auto session = startPicture(options);
  EXPECT_EQ(session->cell(21, 0).text, "\u250C");      // ╔ through the line-drawing set: ┌
  EXPECT_EQ(session->cell(21, 1).text, "\u2500");      // ═ as ─
  EXPECT_EQ(session->cell(3, 0x82 - 0x80).text, "e");  // é
  EXPECT_EQ(session->cell(1, 1).text, "@");            // ☺ (01h)
  EXPECT_NE(session->rowText(24).find("not UTF-8"), std::string::npos) << session->screenText();
}

TEST(TerminalLimitsTest, ASmallTerminalShowsWhatFitsAndSaysSo) {
  auto session = startPicture(ofSize(20, 70));
  EXPECT_TRUE(session->rowText(0).starts_with(" Terminal probe"));
  EXPECT_EQ(session->cell(4, 62).text, "\u25A0");  // FEh, still inside the 70 columns
  EXPECT_NE(session->rowText(19).find("only 70 of the screen's 80 columns show"), std::string::npos)
      << session->screenText();
  session->sendKey(Key::kDown);
  ASSERT_TRUE(session->waitQuiet());
  EXPECT_EQ(session->rowText(19).find("columns show"), std::string::npos) << session->screenText();
  session->sendCharacter('q');
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
}

}  // namespace
}  // namespace inkpeek::testing
