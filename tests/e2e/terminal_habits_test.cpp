// The habits every program of a Linux terminal shares: Ctrl-L paints the
// screen again, Space and '/' page and find, a file that cannot be viewed
// ends with status 1 and says why, and nothing is left behind after Q.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kBottomRow = 24;

class TerminalHabitsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TerminalTypeKnown("xterm-256color")); }

  std::unique_ptr<PtySession> View(PtyOptions options = {}) {
    const std::string file = dir_.Write("doc.txt", NumberedLines(100));
    auto session =
        std::make_unique<PtySession>(INKPEEK_BINARY, std::vector<std::string>{file}, options);
    EXPECT_TRUE(session->WaitForText(" Ink-Peek")) << session->ScreenText();
    EXPECT_TRUE(session->WaitQuiet());
    return session;
  }

  static bool PageWhole(const PtySession& session, int topLine, std::string_view bottom) {
    for (int row = 1; row < kBottomRow; ++row) {
      const std::string line = " Line " + std::to_string(topLine + row - 1) + " ";
      if (!session.RowText(row).starts_with(line)) return false;
    }
    return session.RowText(0).starts_with(" Ink-Peek") &&
           session.RowText(kBottomRow).starts_with(bottom);
  }

  static void WriteOver(PtySession& session) {
    session.ShowForeignOutput(
        "\x1b[1;1HBroadcast message from root\r\n\x1b[12;5Hthe system goes down\x1b[25;1H$ ");
  }

  TempDir dir_;
};

TEST_F(TerminalHabitsTest, CtrlLPaintsWhatAnotherProgramWroteOver) {
  auto session = View();
  WriteOver(*session);
  ASSERT_FALSE(PageWhole(*session, 1, " <"));
  session->SendCharacter('l', {.Ctrl = true});
  EXPECT_TRUE(session->WaitUntil([&] { return PageWhole(*session, 1, " <"); }))
      << session->ScreenText();
  EXPECT_FALSE(session->ScreenContains("Broadcast")) << session->ScreenText();

  // Inside a prompt too, and the key is not typed into the field.
  session->SendCharacter('f');
  ASSERT_TRUE(session->WaitForText("Text to Find")) << session->ScreenText();
  WriteOver(*session);
  session->SendCharacter('l', {.Ctrl = true});
  EXPECT_TRUE(session->WaitUntil([&] { return PageWhole(*session, 1, " Text to Find"); }))
      << session->ScreenText();
  session->Send("Line 60\r");
  EXPECT_TRUE(session->WaitUntil([&] {
    return session->ScreenContains("Line 60") && !session->ScreenContains("Text to Find");
  })) << session->ScreenText();
  EXPECT_FALSE(session->ScreenContains("Text Not Found")) << session->ScreenText();
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

TEST_F(TerminalHabitsTest, SpacePagesDownAndSlashFinds) {
  auto session = View();
  session->SendCharacter(' ');
  EXPECT_TRUE(session->WaitUntil([&] { return PageWhole(*session, 24, " <"); }))
      << session->ScreenText();
  session->SendCharacter('/');
  EXPECT_TRUE(session->WaitUntil([&] {
    return session->RowText(kBottomRow).starts_with(" Text to Find (from top of file): ");
  })) << session->ScreenText();
  session->SendKey(Key::kEscape);
  EXPECT_TRUE(session->WaitUntil([&] { return PageWhole(*session, 24, " <"); }))
      << session->ScreenText();
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

// The DOS message first; once a key ends it and the terminal is the shell's
// again, the reason on standard error and status 1.
TEST_F(TerminalHabitsTest, AFileThatCannotBeViewedEndsWithStatusOneAndTheReason) {
  fs::create_directory(dir_.Path() / "folder");
  struct Case {
    std::vector<std::string> Arguments;
    std::string Said;
  };
  const Case cases[] = {
      {{"missing.txt"}, "inkpeek: missing.txt: No such file or directory"},
      {{"folder"}, "inkpeek: folder: Is a directory"},
      {{}, "inkpeek: no file named (usage: inkpeek FILE, or COMMAND | inkpeek)"},
  };
  PtyOptions inTheDirectory;
  inTheDirectory.WorkingDirectory = dir_.Path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Said);
    PtySession session(INKPEEK_BINARY, c.Arguments, inTheDirectory);
    ASSERT_TRUE(session.WaitForText("File not found, or could not be opened!"))
        << session.ScreenText();
    EXPECT_FALSE(session.ScreenContains("inkpeek:"));
    session.SendCharacter('x');
    EXPECT_EQ(ExitCode(session.WaitForExit()), 1);
    EXPECT_FALSE(session.AlternateScreen());
    EXPECT_TRUE(session.ScreenContains(c.Said)) << session.ScreenText();
  }
}

// A terminal without an alternate screen keeps what was drawn on it: the
// viewer clears it, notice and all, when it ends.
TEST_F(TerminalHabitsTest, NothingIsLeftOnAVt100AfterQ) {
  ASSERT_TRUE(TerminalTypeKnown("vt100"));
  PtyOptions options;
  options.Term = "vt100";
  auto session = View(options);
  ASSERT_TRUE(session->ScreenContains("no colours")) << session->ScreenText();
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
  EXPECT_FALSE(session->ScreenContains("no colours")) << session->ScreenText();
  EXPECT_FALSE(session->ScreenContains("Ink-Peek")) << session->ScreenText();
}

}  // namespace
}  // namespace inkpeek::testing
