// The real program in a pseudo-terminal, as a user sees it.

#include <gtest/gtest.h>

#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

constexpr int kBlack = 0;
constexpr int kBrightWhite = 15;

// A small DOS text file: CP437 box drawing, CR LF line ends.
std::string boxedText() {
  return "Hello from a DOS file\r\n"
         "\xC9\xCD\xCD\xCD\xBB\r\n"
         "\xBA Box \xBA\r\n"
         "\xC8\xCD\xCD\xCD\xBC\r\n";
}

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  std::unique_ptr<PtySession> view(const std::string& contents, PtyOptions options = {}) {
    return startedViewer(INKPEEK_BINARY, {dir_.write("sample.txt", contents)}, options);
  }

  static void expectEndedAndRestored(PtySession& session, int status = 0) {
    EXPECT_EQ(exitCode(session.waitForExit()), status);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.cursor().visible);
  }

  TempDir dir_;
};

TEST_F(ViewerTest, ShowsTheFirstPageWithTitleTextColoursAndBoxGlyphs) {
  auto session = view(boxedText());
  EXPECT_TRUE(session->rowText(0).starts_with(" Ink-Peek")) << session->screenText();
  EXPECT_NE(session->rowText(0).find("SAMPLE.TXT"), std::string::npos);

  const std::string firstLine = session->rowText(1);
  const std::size_t hello = firstLine.find("Hello from a DOS file");
  ASSERT_NE(hello, std::string::npos) << session->screenText();
  const TerminalCell letter = session->cell(1, static_cast<int>(hello));
  EXPECT_EQ(letter.foreground, TerminalColour::indexed(kBlack));
  EXPECT_EQ(letter.background, TerminalColour::indexed(kBrightWhite));

  EXPECT_NE(session->rowText(2).find("\u2554\u2550\u2550\u2550\u2557"), std::string::npos);
  EXPECT_NE(session->rowText(3).find("\u2551 Box \u2551"), std::string::npos);
  EXPECT_NE(session->rowText(4).find("\u255A\u2550\u2550\u2550\u255D"), std::string::npos);
  EXPECT_EQ(session->cell(10, 40).background, TerminalColour::indexed(kBrightWhite));
  EXPECT_FALSE(session->cursor().visible);
}

TEST_F(ViewerTest, QAndEscQuitWithCodeZeroAndTheMainScreenBack) {
  const std::vector<std::pair<std::string, std::function<void(PtySession&)>>> quits = {
      {"q", [](PtySession& s) { s.sendCharacter('q'); }},
      {"Q", [](PtySession& s) { s.sendCharacter('Q'); }},
      {"Esc", [](PtySession& s) { s.sendKey(Key::kEscape); }},
  };
  for (const auto& [name, quit] : quits) {
    SCOPED_TRACE(name);
    auto session = view(boxedText());
    quit(*session);
    expectEndedAndRestored(*session);
  }
}

TEST_F(ViewerTest, AMissingFileIsReportedAndAnyKeyEnds) {
  PtySession session(INKPEEK_BINARY, {(dir_.path() / "no such file.txt").string()});
  ASSERT_TRUE(session.waitForText("File not found")) << session.screenText();
  EXPECT_NE(session.rowText(24).find("File not found"), std::string::npos);
  session.sendCharacter('x');
  expectEndedAndRestored(session, 1);
}

TEST_F(ViewerTest, TallTerminalsGetTheTallerLayouts) {
  for (const int rows : {43, 50, 53}) {
    SCOPED_TRACE(rows);
    auto session = view(numberedLines(100), ofSize(rows));
    EXPECT_TRUE(session->rowText(0).starts_with(" Ink-Peek"));
    EXPECT_NE(session->rowText(rows - 2).find("Line " + std::to_string(rows - 2)),
              std::string::npos)
        << session->screenText();
    EXPECT_NE(session->rowText(rows - 1).find("Q(uit)"), std::string::npos);
  }
}

TEST_F(ViewerTest, ALineDownSendsAboutOneRow) {
  auto session = view(numberedLines(200));
  const std::size_t before = session->bytesReceived();
  const int movedBefore = session->movedRectangles();
  session->sendKey(Key::kDown);
  ASSERT_TRUE(session->waitForText("Line 24")) << session->screenText();
  ASSERT_TRUE(session->waitQuiet());
  EXPECT_NE(session->rowText(1).find("Line 2"), std::string::npos);
  EXPECT_GT(session->movedRectangles(), movedBefore);
  EXPECT_LT(session->bytesReceived() - before, 300u);
}

}  // namespace
}  // namespace inkpeek::testing
