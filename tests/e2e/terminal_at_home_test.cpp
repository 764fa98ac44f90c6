// The viewer at home in a real terminal: keys that arrive together, long work
// that shows while it runs, a long start-up read given up.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "path_in_front.h"
#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

class TerminalAtHomeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(terminalTypeKnown("xterm-256color")); }

  std::unique_ptr<PtySession> view(const std::string& file, PtyOptions options = {}) {
    return startedViewer(INKPEEK_BINARY, {file}, options);
  }

  TempDir dir_;
};

TEST_F(TerminalAtHomeTest, TheScreenIsAsTallAsTheTerminal) {
  const std::string file = dir_.write("doc.txt", numberedLines(500));
  for (const int rows : {24, 25, 40, 50}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    auto session = view(file, ofSize(rows));
    EXPECT_TRUE(session->rowText(0).starts_with(" Ink-Peek"));
    EXPECT_TRUE(session->rowText(rows - 2).starts_with(" Line " + std::to_string(rows - 2) + " "));
    EXPECT_NE(session->rowText(rows - 1).find("Q(uit) ?=Help"), std::string::npos)
        << session->screenText();
    session->sendKey(Key::kPageDown);
    const std::string top = " Line " + std::to_string(rows - 1) + " ";
    EXPECT_TRUE(session->waitUntil([&] { return session->rowText(1).starts_with(top); }))
        << session->screenText();
    ASSERT_TRUE(session->waitQuiet());
    session->sendCharacter('f');
    EXPECT_TRUE(session->waitUntil([&] {
      return session->rowText(rows - 1).starts_with(" Text to Find");
    })) << session->screenText();
    session->sendKey(Key::kEscape);
    ASSERT_TRUE(session->waitQuiet());
    session->send("q");
    EXPECT_EQ(exitCode(session->waitForExit()), 0);
  }
}

TEST_F(TerminalAtHomeTest, TheLayoutFollowsAResize) {
  auto session = view(dir_.write("doc.txt", numberedLines(1000)));
  for (int i = 1; i <= 4; ++i) {
    session->sendKey(Key::kPageDown);
    const std::string top = " Line " + std::to_string(23 * i + 1) + " ";
    ASSERT_TRUE(session->waitUntil([&] { return session->rowText(1).starts_with(top); }));
    ASSERT_TRUE(session->waitQuiet());
  }
  for (const int rows : {40, 30}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    session->resize(rows, 80);
    const std::string lastTextRow = " Line " + std::to_string(92 + rows - 2) + " ";
    EXPECT_TRUE(session->waitUntil([&] {
      return session->rowText(rows - 2).starts_with(lastTextRow) &&
             session->rowText(rows - 1).find("Q(uit) ?=Help") != std::string::npos;
    })) << session->screenText();
    EXPECT_TRUE(session->rowText(1).starts_with(" Line 93 "));
    EXPECT_NE(session->rowText(0).find("    93 "), std::string::npos) << session->rowText(0);
  }
  session->send("q");
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
}

// Under a shell with job control, as a user runs it: Ctrl+Z gives the
// terminal back and stops the viewer; the shell's fg continues it, and the
// whole screen comes back.
TEST_F(TerminalAtHomeTest, CtrlZSuspendsAndFgBringsTheScreenBack) {
  const std::string file = dir_.write("doc.txt", numberedLines(100));
  const std::string script = "set -m; \"$0\" \"$1\"; echo parked; read -r line; fg";
  PtySession session("/bin/bash", {"-c", script, INKPEEK_BINARY, file});
  ASSERT_TRUE(session.waitForText(" Ink-Peek")) << session.screenText();
  ASSERT_TRUE(session.waitQuiet());
  ASSERT_TRUE(session.alternateScreen());
  session.sendCharacter('z', KeyModifiers{.ctrl = true});
  ASSERT_TRUE(session.waitForText("parked", 10s)) << session.screenText();
  EXPECT_FALSE(session.alternateScreen());
  EXPECT_TRUE(session.cursor().visible);
  session.send("\r");
  EXPECT_TRUE(session.waitUntil([&] {
    return session.alternateScreen() && session.rowText(1).starts_with(" Line 1 ") &&
           session.rowText(23).starts_with(" Line 23 ") &&
           session.rowText(24).find("Q(uit) ?=Help") != std::string::npos;
  })) << session.screenText();
  session.send("q");
  EXPECT_EQ(exitCode(session.waitForExit()), 0);
}

// Stopped and continued from outside, with the terminal's content lost
// meanwhile: the viewer paints its whole screen again.
TEST_F(TerminalAtHomeTest, AContinuedViewerRepaintsTheWholeScreen) {
  auto session = view(dir_.write("doc.txt", numberedLines(100)));
  session->signal(SIGSTOP);
  session->blankLocally();
  session->signal(SIGCONT);
  EXPECT_TRUE(session->waitUntil([&] {
    return session->rowText(0).starts_with(" Ink-Peek") &&
           session->rowText(12).starts_with(" Line 12 ") &&
           session->rowText(24).find("Q(uit) ?=Help") != std::string::npos;
  })) << session->screenText();
  session->send("q");
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
}

// A wheel notch through the alternate-scroll mode: three Downs in one write.
TEST_F(TerminalAtHomeTest, ThreeDownsWrittenInOnePieceMoveThreeLines) {
  auto session = view(dir_.write("doc.txt", numberedLines(200)));
  for (int i = 1; i <= 30; ++i) {
    session->sendKey(Key::kDown);
    const std::string top = " Line " + std::to_string(i + 1) + " ";
    ASSERT_TRUE(session->waitUntil([&] { return session->rowText(1).starts_with(top); }))
        << session->screenText();
    // Past the flush of keys typed while the Down ran: the viewer waits.
    ASSERT_TRUE(session->waitQuiet());
  }
  session->send("\x1b[B\x1b[B\x1b[B");
  EXPECT_TRUE(session->waitUntil([&] { return session->rowText(1).starts_with(" Line 34 "); }))
      << session->screenText();
}

// A printer that keeps the viewer waiting: the message is on the terminal
// while it waits, and the bars come back when printing ends.
TEST_F(TerminalAtHomeTest, ASlowPrinterShowsThePrintingMessageWhileItWaits) {
  const fs::path bin = dir_.path() / "bin";
  fs::create_directory(bin);
  const std::string lp = dir_.write("bin/lp", "#!/bin/sh\nsleep 4\nexec cat >/dev/null\n");
  fs::permissions(lp, fs::perms::owner_all);
  std::string text;
  while (text.size() < 2'000'000) text += numberedLines(1000, "A line of the long printout ");
  const std::string file = dir_.write("long.txt", text);
  PathInFront path(bin);
  auto session = view(file);
  session->sendKey(Key::kPageDown);
  ASSERT_TRUE(session->waitQuiet());
  session->sendCharacter('p', KeyModifiers{.alt = true});
  EXPECT_TRUE(
      session->waitUntil([&] { return session->rowText(24).starts_with(" Printing...  "); }, 10s))
      << session->screenText();
  EXPECT_TRUE(session->waitUntil(
      [&] { return session->rowText(24).find("Q(uit)") != std::string::npos; }, 30s))
      << session->screenText();
  session->send("q");
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
}

TEST_F(TerminalAtHomeTest, TheScreenIsAsWideAsTheTerminal) {
  std::string line;
  for (int i = 0; line.size() < 300; ++i) line += static_cast<char>('!' + i % 90);
  auto session = view(dir_.write("wide.txt", line + "\r\n"), ofSize(25, 132));
  EXPECT_EQ(session->rowText(1), " " + line.substr(0, 131)) << session->screenText();
  EXPECT_EQ(session->cell(0, 131).background, session->cell(0, 1).background);
  EXPECT_EQ(session->cell(24, 131).background, session->cell(24, 1).background);
  session->resize(25, 200);
  EXPECT_TRUE(session->waitUntil([&] { return session->rowText(1) == " " + line.substr(0, 199); }))
      << session->screenText();
  session->sendKey(Key::kRight);
  EXPECT_TRUE(session->waitUntil([&] { return session->rowText(1) == line.substr(10, 200); }))
      << session->screenText();
  session->send("q");
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
}

// No spooler at all: the bottom row says so and waits for a key, then the
// bars are back and the viewer goes on.
TEST_F(TerminalAtHomeTest, AMissingSpoolerIsToldAndWaitsForAKey) {
  const std::string file = dir_.write("doc.txt", numberedLines(100));
  const fs::path empty = dir_.path() / "empty";
  fs::create_directory(empty);
  PathInFront path(empty, true);
  auto session = view(file);
  session->sendCharacter('p', KeyModifiers{.alt = true});
  EXPECT_TRUE(session->waitForText("Printer not ready: lp could not be started.  Hit any key..."))
      << session->screenText();
  ASSERT_TRUE(session->waitQuiet());
  EXPECT_TRUE(session->rowText(24).starts_with(" Printer not ready")) << session->screenText();
  session->send("x");
  EXPECT_TRUE(session->waitUntil([&] {
    return session->rowText(24).find("Q(uit) ?=Help") != std::string::npos;
  })) << session->screenText();
  EXPECT_TRUE(session->rowText(1).starts_with(" Line 1 "));
  session->send("q");
  EXPECT_EQ(exitCode(session->waitForExit()), 0);
}

// Half a gigabyte of NULs, sparse: long enough a read that the progress
// message shows, and no disk.
TEST_F(TerminalAtHomeTest, AQuitKeyGivesUpALongStartUpRead) {
  const std::string large = dir_.write("large.bin", "");
  // Large enough that the read is still running when the key arrives.
  fs::resize_file(large, std::uint64_t{1} << 36);
  for (const char quit : {'q', '\x1b', '\x03'}) {
    SCOPED_TRACE(static_cast<int>(quit));
    PtySession session(INKPEEK_BINARY, {large});
    ASSERT_TRUE(session.waitForText("Reading the file...", 30s)) << session.screenText();
    session.send(std::string(1, quit));
    EXPECT_EQ(exitCode(session.waitForExit(10s)), 0);
    EXPECT_FALSE(session.alternateScreen());
  }
}

}  // namespace
}  // namespace inkpeek::testing
