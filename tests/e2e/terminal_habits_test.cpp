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
  void SetUp() override { ASSERT_TRUE(terminalTypeKnown("xterm-256color")); }

  std::unique_ptr<PtySession> view(PtyOptions options = {}) {
    const std::string file = dir_.write("doc.txt", numberedLines(100));
    auto session =
        std::make_unique<PtySession>(INKPEEK_BINARY, std::vector<std::string>{file}, options);
    EXPECT_TRUE(session->waitForText(" Ink-Peek")) << session->screenText();
    EXPECT_TRUE(session->waitQuiet());
    return session;
  }

  static bool pageWhole(const PtySession& session, int topLine, std::string_view bottom) {
    for (int row = 1; row < kBottomRow; ++row) {
      const std::string line = " Line " + std::to_string(topLine + row - 1) + " ";
      if (!session.rowText(row).starts_with(line)) return false;
    }
    return session.rowText(0).starts_with(" Ink-Peek") &&
           session.rowText(kBottomRow).starts_with(bottom);
  }

  static void writeOver(PtySession& session) {
    session.showForeignOutput(
        "\x1b[1;1HBroadcast message from root\r\n\x1b[12;5Hthe system goes down\x1b[25;1H$ ");
  }

  TempDir dir_;
};

TEST_F(TerminalHabitsTest, CtrlLPaintsWhatAnotherProgramWroteOver) {
  auto session = view();
  writeOver(*session);
  ASSERT_FALSE(pageWhole(*session, 1, " <"));
  session->sendCharacter('l', {.ctrl = true});
  EXPECT_TRUE(session->waitUntil([&] { return pageWhole(*session, 1, " <"); }))
      << session->screenText();
  EXPECT_FALSE(session->screenContains("Broadcast")) << session->screenText();

  // Inside a prompt too, and the key is not typed into the field.
  session->sendCharacter('f');
  ASSERT_TRUE(session->waitForText("Text to Find")) << session->screenText();
  writeOver(*session);
  session->sendCharacter('l', {.ctrl = true});
  EXPECT_TRUE(session->waitUntil([&] { return pageWhole(*session, 1, " Text to Find"); }))
      << session->screenText();
  session->send("Line 60\r");
  EXPECT_TRUE(session->waitUntil([&] {
    return session->screenContains("Line 60") && !session->screenContains("Text to Find");
  })) << session->screenText();
  EXPECT_FALSE(session->screenContains("Text Not Found")) << session->screenText();
  session->send("q");
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
}

TEST_F(TerminalHabitsTest, SpacePagesDownAndSlashFinds) {
  auto session = view();
  session->sendCharacter(' ');
  EXPECT_TRUE(session->waitUntil([&] { return pageWhole(*session, 24, " <"); }))
      << session->screenText();
  session->sendCharacter('/');
  EXPECT_TRUE(session->waitUntil([&] {
    return session->rowText(kBottomRow).starts_with(" Text to Find (from top of file): ");
  })) << session->screenText();
  session->sendKey(Key::kEscape);
  EXPECT_TRUE(session->waitUntil([&] { return pageWhole(*session, 24, " <"); }))
      << session->screenText();
  session->send("q");
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
}

// The DOS message first; once a key ends it and the terminal is the shell's
// again, the reason on standard error and status 1.
TEST_F(TerminalHabitsTest, AFileThatCannotBeViewedEndsWithStatusOneAndTheReason) {
  fs::create_directory(dir_.path() / "folder");
  struct Case {
    std::vector<std::string> arguments;
    std::string said;
  };
  const Case cases[] = {
      {{"missing.txt"}, "inkpeek: missing.txt: No such file or directory"},
      {{"folder"}, "inkpeek: folder: Is a directory"},
      {{}, "inkpeek: no file named (usage: inkpeek FILE, or COMMAND | inkpeek)"},
  };
  PtyOptions inTheDirectory;
  inTheDirectory.workingDirectory = dir_.path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    PtySession session(INKPEEK_BINARY, c.arguments, inTheDirectory);
    ASSERT_TRUE(session.waitForText("File not found, or could not be opened!"))
        << session.screenText();
    EXPECT_FALSE(session.screenContains("inkpeek:"));
    session.sendCharacter('x');
    EXPECT_EQ(exitCode(session.waitForExit()), 1);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.screenContains(c.said)) << session.screenText();
  }
}

// A terminal without an alternate screen keeps what was drawn on it: the
// viewer clears it, notice and all, when it ends.
TEST_F(TerminalHabitsTest, NothingIsLeftOnAVt100AfterQ) {
  ASSERT_TRUE(terminalTypeKnown("vt100"));
  PtyOptions options;
  options.term = "vt100";
  auto session = view(options);
  ASSERT_TRUE(session->screenContains("no colours")) << session->screenText();
  session->send("q");
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
  EXPECT_FALSE(session->screenContains("no colours")) << session->screenText();
  EXPECT_FALSE(session->screenContains("Ink-Peek")) << session->screenText();
}

}  // namespace
}  // namespace inkpeek::testing
