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
bool endedAsBefore(std::optional<int> status, int signal) {
  if (endingSignal(status) == signal) return true;
  const bool caught = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE;
  return kSanitizerCatchesFaults && caught && exitCode(status) > 0;
}

class TerminalExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  static std::unique_ptr<PtySession> startPicture() {
    auto session =
        std::make_unique<PtySession>(INKPEEK_TERMINAL_PROBE, std::vector<std::string>{"screen"});
    EXPECT_TRUE(session->waitForText("Keys: 0 last 0000")) << session->screenText();
    return session;
  }

  // What came after `from` puts the terminal back: the main screen, the
  // cursor shown, the terminal's own colours, the wheel's mode off.
  static void expectRestored(PtySession& session, std::size_t from) {
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.cursor().visible);
    const std::string ending = session.output().substr(from);
    for (const std::string_view reset :
         {"\x1b[?1049l", "\x1b[?25h", "\x1b[39;49m", "\x1b[?1007l"}) {
      EXPECT_NE(ending.find(reset), std::string::npos) << "missing " << reset.substr(1);
    }
  }
};

TEST_F(TerminalExitTest, TerminationSignalsRestoreTheTerminalAndEndWithCodeZero) {
  for (const int signal : {SIGTERM, SIGINT}) {
    auto session = startPicture();
    session->sendCharacter('i');  // a block cursor, which must go too
    ASSERT_TRUE(session->waitForText("Keys: 1 "));
    ASSERT_TRUE(session->waitQuiet());
    const std::size_t mark = session->bytesReceived();
    session->signal(signal);
    EXPECT_EQ(exitCode(session->waitForExit()), 0) << "signal " << signal;
    expectRestored(*session, mark);
    EXPECT_NE(session->output().find("\x1b[2 q", mark), std::string::npos) << "cursor shape reset";
  }
}

TEST_F(TerminalExitTest, QuitAndFatalSignalsRestoreTheTerminalAndStillEndTheProgram) {
  for (const int signal : {SIGQUIT, SIGSEGV}) {
    auto session = startPicture();
    ASSERT_TRUE(session->waitQuiet());
    const std::size_t mark = session->bytesReceived();
    session->signal(signal);
    EXPECT_TRUE(endedAsBefore(session->waitForExit(), signal)) << "signal " << signal;
    expectRestored(*session, mark);
  }
}

TEST_F(TerminalExitTest, AnAbortRestoresTheTerminal) {
  auto session = startPicture();
  ASSERT_TRUE(session->waitQuiet());
  const std::size_t mark = session->bytesReceived();
  session->sendCharacter('a');
  EXPECT_EQ(endingSignal(session->waitForExit()), SIGABRT);
  expectRestored(*session, mark);
}

TEST_F(TerminalExitTest, AHangUpEndsTheProgram) {
  auto session = startPicture();
  session->hangUp();
  EXPECT_FALSE(exitCode(session->waitForExit()) == -1 && endingSignal(session->waitForExit()) == 0)
      << "still running after the hang-up";
}

// With SIGHUP ignored the program only learns of the hang-up from the failed
// read: it must unwind, not spin.
TEST_F(TerminalExitTest, AReadFromAHungUpTerminalEndsTheWaitForKeys) {
  TempDir dir;
  const std::string record = (dir.path() / "keys.txt").string();
  PtyOptions options;
  options.ignoreHangup = true;
  PtySession session(INKPEEK_TERMINAL_PROBE, {"keys", record}, options);
  ASSERT_TRUE(session.waitForText("Keys: 0"));
  session.hangUp();
  EXPECT_EQ(exitCode(session.waitForExit()), 3);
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
  const std::string file = dir.write("viewed.txt", numberedLines(100));
  for (const int signal :
       {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(strsignal(signal));
    PtySession session(INKPEEK_BINARY, {file});
    ASSERT_TRUE(session.waitForText("Line 23")) << session.screenText();
    ASSERT_TRUE(session.waitQuiet());
    const std::size_t mark = session.bytesReceived();
    session.signal(signal);
    const auto status = session.waitForExit();
    if (signal == SIGTERM || signal == SIGHUP || signal == SIGINT) {
      EXPECT_EQ(exitCode(status), 0);
    } else {
      EXPECT_TRUE(endedAsBefore(status, signal));
    }
    expectRestored(session, mark);
  }
}

// Every signal whose default ends a program ends the viewer by that very
// signal, with the terminal put back once: SIGBUS after a find has scanned
// views of a large file (its handler and the views' once handed it back and
// forth for ever), a fault, signals that end a program quietly, and SIGPIPE and
// SIGXFSZ sent from outside, which the program's own writes never raise.
TEST_F(TerminalExitTest, EveryEndingSignalEndsTheViewerByThatSignal) {
  TempDir dir;
  const std::string file = dir.write("large.txt", numberedLines(1'000'000));
  for (const int signal : {SIGBUS, SIGSEGV, SIGUSR1, SIGXCPU, SIGALRM, SIGPIPE, SIGXFSZ}) {
    SCOPED_TRACE(strsignal(signal));
    PtySession session(INKPEEK_BINARY, {file});
    ASSERT_TRUE(session.waitForText("Line 23", 30s)) << session.screenText();
    if (signal == SIGBUS) {
      session.send("Fzzz\r");
      ASSERT_TRUE(session.waitForText("Text Not Found!", 30s)) << session.screenText();
    }
    ASSERT_TRUE(session.waitQuiet());
    const std::size_t mark = session.bytesReceived();
    session.signal(signal);
    EXPECT_TRUE(endedAsBefore(session.waitForExit(), signal));
    expectRestored(session, mark);
    // Restored once: the reset is not written over and over.
    EXPECT_LT(session.output().size() - mark, 1000u);
  }
}

// The terminal closing under the viewer, while it waits for a key or while it
// is still reading a large file: whether SIGHUP ends it or is ignored (nohup)
// and only the failed terminal input tells, it ends with code 0.
TEST_F(TerminalExitTest, TheViewerEndsWhenItsTerminalCloses) {
  TempDir dir;
  const std::string small = dir.write("small.txt", numberedLines(100));
  // Half a gigabyte of NULs, sparse: a good part of a second of reading, and no disk.
  const std::string large = dir.write("large.bin", "");
  std::filesystem::resize_file(large, std::uint64_t{1} << 29);
  for (const bool ignoreHangup : {false, true}) {
    for (const bool busy : {false, true}) {
      SCOPED_TRACE(std::string(ignoreHangup ? "SIGHUP ignored" : "SIGHUP") +
                   (busy ? ", still reading" : ", waiting for a key"));
      PtyOptions options;
      options.ignoreHangup = ignoreHangup;
      PtySession session(INKPEEK_BINARY, {busy ? large : small}, options);
      // The terminal is set up once the first bytes arrive.
      ASSERT_TRUE(session.waitUntil([&] { return session.bytesReceived() > 0; }));
      if (!busy) {
        ASSERT_TRUE(session.waitForText("Line 23")) << session.screenText();
      }
      session.hangUp();
      EXPECT_EQ(exitCode(session.waitForExit(30s)), 0);
    }
  }
}

}  // namespace
}  // namespace inkpeek::testing
