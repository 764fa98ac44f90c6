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
  void SetUp() override { ASSERT_TRUE(TerminalTypeKnown("xterm-256color")); }

  std::unique_ptr<PtySession> View(const std::string& file, PtyOptions options = {}) {
    return StartedViewer(INKPEEK_BINARY, {file}, options);
  }

  TempDir dir_;
};

TEST_F(TerminalAtHomeTest, TheScreenIsAsTallAsTheTerminal) {
  const std::string file = dir_.Write("doc.txt", NumberedLines(500));
  for (const int rows : {24, 25, 40, 50}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    auto session = View(file, OfSize(rows));
    EXPECT_TRUE(session->RowText(0).starts_with(" Ink-Peek"));
    EXPECT_TRUE(session->RowText(rows - 2).starts_with(" Line " + std::to_string(rows - 2) + " "));
    EXPECT_NE(session->RowText(rows - 1).find("Q(uit) ?=Help"), std::string::npos)
        << session->ScreenText();
    session->SendKey(Key::kPageDown);
    const std::string top = " Line " + std::to_string(rows - 1) + " ";
    EXPECT_TRUE(session->WaitUntil([&] { return session->RowText(1).starts_with(top); }))
        << session->ScreenText();
    ASSERT_TRUE(session->WaitQuiet());
    session->SendCharacter('f');
    EXPECT_TRUE(session->WaitUntil([&] {
      return session->RowText(rows - 1).starts_with(" Text to Find");
    })) << session->ScreenText();
    session->SendKey(Key::kEscape);
    ASSERT_TRUE(session->WaitQuiet());
    session->Send("q");
    EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
  }
}

TEST_F(TerminalAtHomeTest, TheLayoutFollowsAResize) {
  auto session = View(dir_.Write("doc.txt", NumberedLines(1000)));
  for (int i = 1; i <= 4; ++i) {
    session->SendKey(Key::kPageDown);
    const std::string top = " Line " + std::to_string(23 * i + 1) + " ";
    ASSERT_TRUE(session->WaitUntil([&] { return session->RowText(1).starts_with(top); }));
    ASSERT_TRUE(session->WaitQuiet());
  }
  for (const int rows : {40, 30}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    session->Resize(rows, 80);
    const std::string lastTextRow = " Line " + std::to_string(92 + rows - 2) + " ";
    EXPECT_TRUE(session->WaitUntil([&] {
      return session->RowText(rows - 2).starts_with(lastTextRow) &&
             session->RowText(rows - 1).find("Q(uit) ?=Help") != std::string::npos;
    })) << session->ScreenText();
    EXPECT_TRUE(session->RowText(1).starts_with(" Line 93 "));
    EXPECT_NE(session->RowText(0).find("    93 "), std::string::npos) << session->RowText(0);
  }
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

// Under a shell with job control, as a user runs it: Ctrl+Z gives the
// terminal back and stops the viewer; the shell's fg continues it, and the
// whole screen comes back.
TEST_F(TerminalAtHomeTest, CtrlZSuspendsAndFgBringsTheScreenBack) {
  const std::string file = dir_.Write("doc.txt", NumberedLines(100));
  const std::string script = "set -m; \"$0\" \"$1\"; echo parked; read -r line; fg";
  PtySession session("/bin/bash", {"-c", script, INKPEEK_BINARY, file});
  ASSERT_TRUE(session.WaitForText(" Ink-Peek")) << session.ScreenText();
  ASSERT_TRUE(session.WaitQuiet());
  ASSERT_TRUE(session.AlternateScreen());
  session.SendCharacter('z', KeyModifiers{.Ctrl = true});
  ASSERT_TRUE(session.WaitForText("parked", 10s)) << session.ScreenText();
  EXPECT_FALSE(session.AlternateScreen());
  EXPECT_TRUE(session.Cursor().Visible);
  session.Send("\r");
  EXPECT_TRUE(session.WaitUntil([&] {
    return session.AlternateScreen() && session.RowText(1).starts_with(" Line 1 ") &&
           session.RowText(23).starts_with(" Line 23 ") &&
           session.RowText(24).find("Q(uit) ?=Help") != std::string::npos;
  })) << session.ScreenText();
  session.Send("q");
  EXPECT_EQ(ExitCode(session.WaitForExit()), 0);
}

// Stopped and continued from outside, with the terminal's content lost
// meanwhile: the viewer paints its whole screen again.
TEST_F(TerminalAtHomeTest, AContinuedViewerRepaintsTheWholeScreen) {
  auto session = View(dir_.Write("doc.txt", NumberedLines(100)));
  session->Signal(SIGSTOP);
  session->BlankLocally();
  session->Signal(SIGCONT);
  EXPECT_TRUE(session->WaitUntil([&] {
    return session->RowText(0).starts_with(" Ink-Peek") &&
           session->RowText(12).starts_with(" Line 12 ") &&
           session->RowText(24).find("Q(uit) ?=Help") != std::string::npos;
  })) << session->ScreenText();
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

// A wheel notch through the alternate-scroll mode: three Downs in one write.
TEST_F(TerminalAtHomeTest, ThreeDownsWrittenInOnePieceMoveThreeLines) {
  auto session = View(dir_.Write("doc.txt", NumberedLines(200)));
  for (int i = 1; i <= 30; ++i) {
    session->SendKey(Key::kDown);
    const std::string top = " Line " + std::to_string(i + 1) + " ";
    ASSERT_TRUE(session->WaitUntil([&] { return session->RowText(1).starts_with(top); }))
        << session->ScreenText();
    // Past the flush of keys typed while the Down ran: the viewer waits.
    ASSERT_TRUE(session->WaitQuiet());
  }
  session->Send("\x1b[B\x1b[B\x1b[B");
  EXPECT_TRUE(session->WaitUntil([&] { return session->RowText(1).starts_with(" Line 34 "); }))
      << session->ScreenText();
}

// A printer that keeps the viewer waiting: the message is on the terminal
// while it waits, and the bars come back when printing ends.
TEST_F(TerminalAtHomeTest, ASlowPrinterShowsThePrintingMessageWhileItWaits) {
  const fs::path bin = dir_.Path() / "bin";
  fs::create_directory(bin);
  const std::string lp = dir_.Write("bin/lp", "#!/bin/sh\nsleep 4\nexec cat >/dev/null\n");
  fs::permissions(lp, fs::perms::owner_all);
  std::string text;
  while (text.size() < 2'000'000) text += NumberedLines(1000, "A line of the long printout ");
  const std::string file = dir_.Write("long.txt", text);
  PathInFront path(bin);
  auto session = View(file);
  session->SendKey(Key::kPageDown);
  ASSERT_TRUE(session->WaitQuiet());
  session->SendCharacter('p', KeyModifiers{.Alt = true});
  EXPECT_TRUE(
      session->WaitUntil([&] { return session->RowText(24).starts_with(" Printing...  "); }, 10s))
      << session->ScreenText();
  EXPECT_TRUE(session->WaitUntil(
      [&] { return session->RowText(24).find("Q(uit)") != std::string::npos; }, 30s))
      << session->ScreenText();
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

TEST_F(TerminalAtHomeTest, TheScreenIsAsWideAsTheTerminal) {
  std::string line;
  for (int i = 0; line.size() < 300; ++i) line += static_cast<char>('!' + i % 90);
  auto session = View(dir_.Write("wide.txt", line + "\r\n"), OfSize(25, 132));
  EXPECT_EQ(session->RowText(1), " " + line.substr(0, 131)) << session->ScreenText();
  EXPECT_EQ(session->CellAt(0, 131).Background, session->CellAt(0, 1).Background);
  EXPECT_EQ(session->CellAt(24, 131).Background, session->CellAt(24, 1).Background);
  session->Resize(25, 200);
  EXPECT_TRUE(session->WaitUntil([&] { return session->RowText(1) == " " + line.substr(0, 199); }))
      << session->ScreenText();
  session->SendKey(Key::kRight);
  EXPECT_TRUE(session->WaitUntil([&] { return session->RowText(1) == line.substr(10, 200); }))
      << session->ScreenText();
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

// No spooler at all: the bottom row says so and waits for a key, then the
// bars are back and the viewer goes on.
TEST_F(TerminalAtHomeTest, AMissingSpoolerIsToldAndWaitsForAKey) {
  const std::string file = dir_.Write("doc.txt", NumberedLines(100));
  const fs::path empty = dir_.Path() / "empty";
  fs::create_directory(empty);
  PathInFront path(empty, true);
  auto session = View(file);
  session->SendCharacter('p', KeyModifiers{.Alt = true});
  EXPECT_TRUE(session->WaitForText("Printer not ready: lp could not be started.  Hit any key..."))
      << session->ScreenText();
  ASSERT_TRUE(session->WaitQuiet());
  EXPECT_TRUE(session->RowText(24).starts_with(" Printer not ready")) << session->ScreenText();
  session->Send("x");
  EXPECT_TRUE(session->WaitUntil([&] {
    return session->RowText(24).find("Q(uit) ?=Help") != std::string::npos;
  })) << session->ScreenText();
  EXPECT_TRUE(session->RowText(1).starts_with(" Line 1 "));
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

// Half a gigabyte of NULs, sparse: long enough a read that the progress
// message shows, and no disk.
TEST_F(TerminalAtHomeTest, AQuitKeyGivesUpALongStartUpRead) {
  const std::string large = dir_.Write("large.bin", "");
  // Large enough that the read is still running when the key arrives.
  fs::resize_file(large, std::uint64_t{1} << 36);
  for (const char quit : {'q', '\x1b', '\x03'}) {
    SCOPED_TRACE(static_cast<int>(quit));
    PtySession session(INKPEEK_BINARY, {large});
    ASSERT_TRUE(session.WaitForText("Reading the file...", 30s)) << session.ScreenText();
    session.Send(std::string(1, quit));
    EXPECT_EQ(ExitCode(session.WaitForExit(10s)), 0);
    EXPECT_FALSE(session.AlternateScreen());
  }
}

}  // namespace
}  // namespace inkpeek::testing
