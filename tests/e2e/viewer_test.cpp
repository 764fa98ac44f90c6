// The real program in a pseudo-terminal, as a user sees it.

#include <gtest/gtest.h>

#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

// Indexed terminal colour numbers expected for the page's text and background.
constexpr int kBlack = 0;
constexpr int kBrightWhite = 15;

// A small DOS text file: CP437 box drawing, CR LF line ends.
std::string BoxedText() {
  // The test expects rows 2 to 4 to show these high bytes as the double-line box characters. The
  // CR LF ends must not show as glyphs.
  return "Hello from a DOS file\r\n"
         "\xC9\xCD\xCD\xCD\xBB\r\n"
         "\xBA Box \xBA\r\n"
         "\xC8\xCD\xCD\xCD\xBC\r\n";
}

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  // Writes sample.txt and starts the viewer on it; the title later shows the name upper-cased, as
  // SAMPLE.TXT.
  std::unique_ptr<PtySession> View(const std::string& contents, PtyOptions options = {}) {
    return StartedViewer(INKPEEK_BINARY, {dir_.Write("sample.txt", contents)}, options);
  }

  // Besides the exit status, checks that the alternate screen was left and the cursor made visible
  // again. A missing file passes 1 as the status.
  static void ExpectEndedAndRestored(PtySession& session, int status = 0) {
    EXPECT_EQ(ExitCode(session.WaitForExit()), status);
    EXPECT_FALSE(session.AlternateScreen());
    EXPECT_TRUE(session.Cursor().Visible);
  }

  TempDir dir_;
};

TEST_F(ViewerTest, ShowsTheFirstPageWithTitleTextColoursAndBoxGlyphs) {
  auto session = View(BoxedText());
  EXPECT_TRUE(session->RowText(0).starts_with(" Ink-Peek")) << session->ScreenText();
  EXPECT_NE(session->RowText(0).find("SAMPLE.TXT"), std::string::npos);

  const std::string firstLine = session->RowText(1);
  const std::size_t hello = firstLine.find("Hello from a DOS file");
  ASSERT_NE(hello, std::string::npos) << session->ScreenText();
  const TerminalCell letter = session->CellAt(1, static_cast<int>(hello));
  EXPECT_EQ(letter.Foreground, TerminalColour::Indexed(kBlack));
  EXPECT_EQ(letter.Background, TerminalColour::Indexed(kBrightWhite));

  EXPECT_NE(session->RowText(2).find("\u2554\u2550\u2550\u2550\u2557"), std::string::npos);
  EXPECT_NE(session->RowText(3).find("\u2551 Box \u2551"), std::string::npos);
  EXPECT_NE(session->RowText(4).find("\u255A\u2550\u2550\u2550\u255D"), std::string::npos);
  // Row 10, column 40 lies past every line of the file, so the empty page area must be painted in
  // the page's background too.
  EXPECT_EQ(session->CellAt(10, 40).Background, TerminalColour::Indexed(kBrightWhite));
  EXPECT_FALSE(session->Cursor().Visible);
}

// Each quit key gets a fresh session, and SCOPED_TRACE names the key in any failure message.
TEST_F(ViewerTest, QAndEscQuitWithCodeZeroAndTheMainScreenBack) {
  const std::vector<std::pair<std::string, std::function<void(PtySession&)>>> quits = {
      {"q", [](PtySession& s) { s.SendCharacter('q'); }},
      {"Q", [](PtySession& s) { s.SendCharacter('Q'); }},
      {"Esc", [](PtySession& s) { s.SendKey(Key::kEscape); }},
  };
  for (const auto& [name, quit] : quits) {
    SCOPED_TRACE(name);
    auto session = View(BoxedText());
    quit(*session);
    ExpectEndedAndRestored(*session);
  }
}

// The message must appear on status row 24, and any key afterwards ends the program with status 1.
TEST_F(ViewerTest, AMissingFileIsReportedAndAnyKeyEnds) {
  PtySession session(INKPEEK_BINARY, {(dir_.Path() / "no such file.txt").string()});
  ASSERT_TRUE(session.WaitForText("File not found")) << session.ScreenText();
  EXPECT_NE(session.RowText(24).find("File not found"), std::string::npos);
  session.SendCharacter('x');
  ExpectEndedAndRestored(session, 1);
}

TEST_F(ViewerTest, TallTerminalsGetTheTallerLayouts) {
  for (const int rows : {43, 50, 53}) {
    SCOPED_TRACE(rows);
    auto session = View(NumberedLines(100), OfSize(rows));
    EXPECT_TRUE(session->RowText(0).starts_with(" Ink-Peek"));
    EXPECT_NE(session->RowText(rows - 2).find("Line " + std::to_string(rows - 2)),
              std::string::npos)
        << session->ScreenText();
    EXPECT_NE(session->RowText(rows - 1).find("Q(uit)"), std::string::npos);
  }
}

TEST_F(ViewerTest, ALineDownSendsAboutOneRow) {
  auto session = View(NumberedLines(200));
  const std::size_t before = session->BytesReceived();
  const int movedBefore = session->MovedRectangles();
  session->SendKey(Key::kDown);
  ASSERT_TRUE(session->WaitForText("Line 24")) << session->ScreenText();
  ASSERT_TRUE(session->WaitQuiet());
  EXPECT_NE(session->RowText(1).find("Line 2"), std::string::npos);
  EXPECT_GT(session->MovedRectangles(), movedBefore);
  EXPECT_LT(session->BytesReceived() - before, 300u);
}

}  // namespace
}  // namespace inkpeek::testing
