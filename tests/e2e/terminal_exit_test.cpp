// However the program ends, the user's terminal comes back as it was: the
// main screen, a visible cursor, no colours left over.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "pty_session.h"
#include "sanitizer_build.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

constexpr bool kSanitizerCatchesFaults = kAddressSanitizer;

// The signal's earlier action ran: the default one ends the program by the
// signal; a sanitizer's reports the fault and exits with an error.
bool EndedAsBefore(std::optional<int> status, int signal) {
  if (EndingSignal(status) == signal) return true;
  const bool caught = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE;
  return kSanitizerCatchesFaults && caught && ExitCode(status) > 0;
}

class TerminalExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  static std::unique_ptr<PtySession> StartPicture() {
    auto session =
        std::make_unique<PtySession>(INKPEEK_TERMINAL_PROBE, std::vector<std::string>{"screen"});
    EXPECT_TRUE(session->WaitForText("Keys: 0 last 0000")) << session->ScreenText();
    return session;
  }

  // What came after `from` puts the terminal back: the main screen, the
  // cursor shown, the terminal's own colours, the wheel's mode off.
  static void ExpectRestored(PtySession& session, std::size_t from) {
    EXPECT_FALSE(session.AlternateScreen());
    EXPECT_TRUE(session.Cursor().Visible);
    const std::string ending = session.Output().substr(from);
    for (const std::string_view reset :
         {"\x1b[?1049l", "\x1b[?25h", "\x1b[39;49m", "\x1b[?1007l"}) {
      EXPECT_NE(ending.find(reset), std::string::npos) << "missing " << reset.substr(1);
    }
  }
};

TEST_F(TerminalExitTest, TerminationSignalsRestoreTheTerminalAndEndWithCodeZero) {
  for (const int signal : {SIGTERM, SIGINT}) {
    auto session = StartPicture();
    session->SendCharacter('i');  // a block cursor, which must go too
    ASSERT_TRUE(session->WaitForText("Keys: 1 "));
    ASSERT_TRUE(session->WaitQuiet());
    const std::size_t mark = session->BytesReceived();
    session->Signal(signal);
    EXPECT_EQ(ExitCode(session->WaitForExit()), 0) << "signal " << signal;
    ExpectRestored(*session, mark);
    EXPECT_NE(session->Output().find("\x1b[2 q", mark), std::string::npos) << "cursor shape reset";
  }
}

TEST_F(TerminalExitTest, QuitAndFatalSignalsRestoreTheTerminalAndStillEndTheProgram) {
  for (const int signal : {SIGQUIT, SIGSEGV}) {
    auto session = StartPicture();
    ASSERT_TRUE(session->WaitQuiet());
    const std::size_t mark = session->BytesReceived();
    session->Signal(signal);
    EXPECT_TRUE(EndedAsBefore(session->WaitForExit(), signal)) << "signal " << signal;
    ExpectRestored(*session, mark);
  }
}

TEST_F(TerminalExitTest, AnAbortRestoresTheTerminal) {
  auto session = StartPicture();
  ASSERT_TRUE(session->WaitQuiet());
  const std::size_t mark = session->BytesReceived();
  session->SendCharacter('a');
  EXPECT_EQ(EndingSignal(session->WaitForExit()), SIGABRT);
  ExpectRestored(*session, mark);
}

TEST_F(TerminalExitTest, AHangUpEndsTheProgram) {
  auto session = StartPicture();
  session->HangUp();
  EXPECT_FALSE(ExitCode(session->WaitForExit()) == -1 && EndingSignal(session->WaitForExit()) == 0)
      << "still running after the hang-up";
}

// With SIGHUP ignored the program only learns of the hang-up from the failed
// read: it must unwind, not spin.
TEST_F(TerminalExitTest, AReadFromAHungUpTerminalEndsTheWaitForKeys) {
  TempDir dir;
  const std::string record = (dir.Path() / "keys.txt").string();
  PtyOptions options;
  options.IgnoreHangup = true;
  PtySession session(INKPEEK_TERMINAL_PROBE, {"keys", record}, options);
  ASSERT_TRUE(session.WaitForText("Keys: 0"));
  session.HangUp();
  EXPECT_EQ(ExitCode(session.WaitForExit()), 3);
  std::ifstream in(record);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "closed");
}

// The viewer itself, showing a file, under every signal it guards against:
// the ones that end a program quietly end it with code 0, the others end it
// as they would have, and the terminal is put back either way.
TEST_F(TerminalExitTest, TheViewerPutsTheTerminalBackWhicheverSignalEndsIt) {
  TempDir dir;
  const std::string file = dir.Write("viewed.txt", NumberedLines(100));
  for (const int signal :
       {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(strsignal(signal));
    PtySession session(INKPEEK_BINARY, {file});
    ASSERT_TRUE(session.WaitForText("Line 23")) << session.ScreenText();
    ASSERT_TRUE(session.WaitQuiet());
    const std::size_t mark = session.BytesReceived();
    session.Signal(signal);
    const auto status = session.WaitForExit();
    if (signal == SIGTERM || signal == SIGHUP || signal == SIGINT) {
      EXPECT_EQ(ExitCode(status), 0);
    } else {
      EXPECT_TRUE(EndedAsBefore(status, signal));
    }
    ExpectRestored(session, mark);
  }
}

// Every signal whose default ends a program ends the viewer by that very
// signal, with the terminal put back once: SIGBUS after a find has scanned
// views of a large file (its handler and the views' once handed it back and
// forth for ever), a fault, signals that end a program quietly, and SIGPIPE and
// SIGXFSZ sent from outside, which the program's own writes never raise.
TEST_F(TerminalExitTest, EveryEndingSignalEndsTheViewerByThatSignal) {
  TempDir dir;
  const std::string file = dir.Write("large.txt", NumberedLines(1'000'000));
  for (const int signal : {SIGBUS, SIGSEGV, SIGUSR1, SIGXCPU, SIGALRM, SIGPIPE, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(signal));
    PtySession session(INKPEEK_BINARY, {file});
    ASSERT_TRUE(session.WaitForText("Line 23", 30s)) << session.ScreenText();
    if (signal == SIGBUS) {
      session.Send("Fzzz\r");
      ASSERT_TRUE(session.WaitForText("Text Not Found!", 30s)) << session.ScreenText();
    }
    ASSERT_TRUE(session.WaitQuiet());
    const std::size_t mark = session.BytesReceived();
    session.Signal(signal);
    EXPECT_TRUE(EndedAsBefore(session.WaitForExit(), signal));
    ExpectRestored(session, mark);
    // Restored once: the reset is not written over and over.
    EXPECT_LT(session.Output().size() - mark, 1000u);
  }
}

// The terminal closing under the viewer, while it waits for a key or while it
// is still reading a large file: whether SIGHUP ends it or is ignored (nohup)
// and only the failed terminal input tells, it ends with code 0.
TEST_F(TerminalExitTest, TheViewerEndsWhenItsTerminalCloses) {
  TempDir dir;
  const std::string small = dir.Write("small.txt", NumberedLines(100));
  // Half a gigabyte of NULs, sparse: a good part of a second of reading, and no disk.
  const std::string large = dir.Write("large.bin", "");
  std::filesystem::resize_file(large, std::uint64_t{1} << 29);
  for (const bool ignoreHangup : {false, true}) {
    for (const bool busy : {false, true}) {
      SCOPED_TRACE(std::string(ignoreHangup ? "SIGHUP ignored" : "SIGHUP") +
                   (busy ? ", still reading" : ", waiting for a key"));
      PtyOptions options;
      options.IgnoreHangup = ignoreHangup;
      PtySession session(INKPEEK_BINARY, {busy ? large : small}, options);
      // The terminal is set up once the first bytes arrive.
      ASSERT_TRUE(session.WaitUntil([&] { return session.BytesReceived() > 0; }));
      if (!busy) {
        ASSERT_TRUE(session.WaitForText("Line 23")) << session.ScreenText();
      }
      session.HangUp();
      EXPECT_EQ(ExitCode(session.WaitForExit(30s)), 0);
    }
  }
}

}  // namespace
}  // namespace inkpeek::testing
