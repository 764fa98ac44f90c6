// What the command line and the environment bring: piped text, --help and
// --version, long paths, and names and $TERM values that hold escapes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "detached_run.h"
#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

constexpr int kCommandBarRow = 24;

// The program's standard output alone, run with no terminal at all.
DetachedRun standardOutputWithoutTerminal(const std::string& argument) {
  return runDetached({"/bin/sh", "-c", "exec '" INKPEEK_BINARY "' " + argument + " 2>/dev/null"});
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  static bool pageShown(const PtySession& session, std::string_view firstLine) {
    return session.rowText(1).find(firstLine) != std::string::npos &&
           session.rowText(kCommandBarRow).find("Q(uit)") != std::string::npos;
  }

  static void quit(PtySession& session) {
    session.sendCharacter('q');
    EXPECT_EQ(exitCode(session.waitForExit()), 0);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.cursor().visible);
  }

  TempDir dir_;
};

TEST_F(CommandLineTest, PipedTextIsShownPagedAndQuitWithCodeZero) {
  const std::string file = dir_.write("piped.txt", numberedLines(60));
  for (const std::string tail : {"", " -"}) {
    SCOPED_TRACE("cat FILE | inkpeek" + tail);
    PtySession session("/bin/sh", {"-c", "cat '" + file + "' | '" INKPEEK_BINARY "'" + tail});
    ASSERT_TRUE(session.waitUntil([&] { return pageShown(session, " Line 1 "); }))
        << session.screenText();
    EXPECT_NE(session.rowText(0).find("\u2666 - "), std::string::npos) << session.rowText(0);
    session.sendKey(Key::kPageDown);
    EXPECT_TRUE(session.waitUntil([&] { return pageShown(session, " Line 24 "); }))
        << session.screenText();
    session.sendKey(Key::kEnd);
    EXPECT_TRUE(session.waitForText("Line 60")) << session.screenText();
    quit(session);
  }
}

// A writer that sends a mebibyte and then keeps the pipe open, as a large or
// slow producer does: the copy shows how much has arrived, and Ctrl-C views it.
TEST_F(CommandLineTest, ASlowPipeShowsItsProgressAndCtrlCViewsWhatHasArrived) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  PtyOptions options;
  options.standardInput = ends[0];
  PtySession session(INKPEEK_BINARY, {"-"}, options);
  ::close(ends[0]);
  ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
  std::string text;
  int lines = 0;
  for (std::string line = "Line 1\r\n"; text.size() + line.size() <= 1024 * 1024;
       line = "Line " + std::to_string(++lines + 1) + "\r\n") {
    text += line;
  }
  for (std::size_t put = 0; put < text.size();) {
    const ssize_t written = ::write(ends[1], text.data() + put, text.size() - put);
    if (written > 0) {
      put += static_cast<std::size_t>(written);
    } else {
      session.waitUntil([] { return false; }, 10ms);  // the program reads meanwhile
    }
  }
  EXPECT_TRUE(session.waitUntil([&] {
    return session.rowText(kCommandBarRow)
               .find("Reading standard input... " + std::to_string(text.size() / 1024) + " KB") !=
           std::string::npos;
  })) << session.screenText();
  KeyModifiers ctrl;
  ctrl.ctrl = true;
  session.sendCharacter('c', ctrl);  // a key to the viewer, not an interrupt
  ASSERT_TRUE(session.waitUntil([&] { return pageShown(session, " Line 1 "); }))
      << session.screenText();
  session.sendKey(Key::kEnd);
  EXPECT_TRUE(session.waitForText("Line " + std::to_string(lines))) << session.screenText();
  ::close(ends[1]);
  quit(session);
}

TEST_F(CommandLineTest, HelpAndVersionAnswerOnStandardOutputWithoutATerminal) {
  const DetachedRun help = standardOutputWithoutTerminal("--help");
  EXPECT_EQ(exitCode(help.status), 0);
  for (const char* part : {"inkpeek FILE", "inkpeek -", "Q or Esc quits", "program", "man inkpeek"})
    EXPECT_NE(help.output.find(part), std::string::npos) << part << " in\n" << help.output;
  const DetachedRun version = standardOutputWithoutTerminal("--version");
  EXPECT_EQ(exitCode(version.status), 0);
  EXPECT_TRUE(version.output.starts_with("Ink-Peek ")) << version.output;
  // Anything else is a file name, which needs a terminal to be shown on.
  const DetachedRun file = standardOutputWithoutTerminal("--helpful");
  EXPECT_EQ(exitCode(file.status), 1);
  EXPECT_EQ(file.output, "");
}

TEST_F(CommandLineTest, ALongRelativePathShowsTheEndOfTheNameInTheTitle) {
  const std::filesystem::path deep = std::filesystem::path("the first level of folders") /
                                     "a second level, named at length" / "and a third one";
  std::filesystem::create_directories(dir_.path() / deep);
  const std::string name = (deep / "the quarterly report.txt").string();
  dir_.write(name, "first line\r\n");
  PtyOptions inTheDirectory;
  inTheDirectory.workingDirectory = dir_.path().string();
  PtySession session(INKPEEK_BINARY, {name}, inTheDirectory);
  ASSERT_TRUE(session.waitUntil([&] { return pageShown(session, "first line"); }))
      << session.screenText();
  const std::string title = session.rowText(0);
  EXPECT_TRUE(title.ends_with("/AND A THIRD ONE/THE QUARTERLY REPORT.TXT")) << title;
  EXPECT_NE(title.find("\u2666 ..."), std::string::npos) << title;
  quit(session);
}

TEST_F(CommandLineTest, AnEscapeInTermIsShownInTheErrorNotObeyed) {
  const std::string file = dir_.write("some.txt", "text\r\n");
  PtyOptions options;
  options.term = "x\x1b[2Jy";
  PtySession session(INKPEEK_BINARY, {file}, options);
  EXPECT_EQ(exitCode(session.waitForExit()), 1);
  EXPECT_TRUE(session.screenContains("TERM=x\\e[2Jy")) << session.screenText();
}

}  // namespace
}  // namespace inkpeek::testing
