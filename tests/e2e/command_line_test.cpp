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

// Row 0 holds the title and row 1 the first text line; the command bar is looked for on this row.
constexpr int kCommandBarRow = 24;

// The program's standard output alone, run with no terminal at all.
DetachedRun StandardOutputWithoutTerminal(const std::string& argument) {
  // The shell's exec replaces it with the program, so the exit status is the program's own; the
  // argument is spliced in unquoted, and standard error goes to /dev/null so Output holds standard
  // output alone.
  return RunDetached({"/bin/sh", "-c", "exec '" INKPEEK_BINARY "' " + argument + " 2>/dev/null"});
}

class CommandLineTest : public ::testing::Test {
 protected:
  // An ASSERT here ends the test before its body when the terminfo entry is missing.
  void SetUp() override {
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  // A page counts as shown only when both its first text row and the command bar are drawn, so a
  // half-drawn screen does not pass.
  static bool PageShown(const PtySession& session, std::string_view firstLine) {
    return session.RowText(1).find(firstLine) != std::string::npos &&
           session.RowText(kCommandBarRow).find("Q(uit)") != std::string::npos;
  }

  static void Quit(PtySession& session) {
    session.SendCharacter('q');
    EXPECT_EQ(ExitCode(session.WaitForExit()), 0);
    EXPECT_FALSE(session.AlternateScreen());
    EXPECT_TRUE(session.Cursor().Visible);
  }

  TempDir dir_;
};

TEST_F(CommandLineTest, PipedTextIsShownPagedAndQuitWithCodeZero) {
  const std::string file = dir_.Write("piped.txt", NumberedLines(60));
  // Text arrives on standard input both with no argument and with a lone dash.
  for (const std::string tail : {"", " -"}) {
    SCOPED_TRACE("cat FILE | inkpeek" + tail);
    PtySession session("/bin/sh", {"-c", "cat '" + file + "' | '" INKPEEK_BINARY "'" + tail});
    ASSERT_TRUE(session.WaitUntil([&] { return PageShown(session, " Line 1 "); }))
        << session.ScreenText();
    EXPECT_NE(session.RowText(0).find("\u2666 - "), std::string::npos) << session.RowText(0);
    session.SendKey(Key::kPageDown);
    EXPECT_TRUE(session.WaitUntil([&] { return PageShown(session, " Line 24 "); }))
        << session.ScreenText();
    session.SendKey(Key::kEnd);
    EXPECT_TRUE(session.WaitForText("Line 60")) << session.ScreenText();
    Quit(session);
  }
}

// A writer that sends a mebibyte and then keeps the pipe open, as a large or
// slow producer does: the copy shows how much has arrived, and Ctrl-C views it.
TEST_F(CommandLineTest, ASlowPipeShowsItsProgressAndCtrlCViewsWhatHasArrived) {
  int ends[2];
  // O_CLOEXEC keeps the write end from being inherited by the program, and the test drops its read
  // end once the program holds it, so only the test's close can end the input.
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  PtyOptions options;
  options.StandardInput = ends[0];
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
    // The write end is non-blocking, so a full pipe gives -1 instead of stalling the test.
    const ssize_t written = ::write(ends[1], text.data() + put, text.size() - put);
    if (written > 0) {
      put += static_cast<std::size_t>(written);
    } else {
      session.WaitUntil([] { return false; }, 10ms);  // the program reads meanwhile
    }
  }
  // Integer division: the bar's count is whole kibibytes of all that was written.
  EXPECT_TRUE(session.WaitUntil([&] {
    return session.RowText(kCommandBarRow)
               .find("Reading standard input... " + std::to_string(text.size() / 1024) + " KB") !=
           std::string::npos;
  })) << session.ScreenText();
  KeyModifiers ctrl;
  ctrl.Ctrl = true;
  session.SendCharacter('c', ctrl);  // a key to the viewer, not an interrupt
  ASSERT_TRUE(session.WaitUntil([&] { return PageShown(session, " Line 1 "); }))
      << session.ScreenText();
  // The pipe is still open here, so End reaches the last line that has arrived.
  session.SendKey(Key::kEnd);
  EXPECT_TRUE(session.WaitForText("Line " + std::to_string(lines))) << session.ScreenText();
  ::close(ends[1]);
  Quit(session);
}

TEST_F(CommandLineTest, HelpAndVersionAnswerOnStandardOutputWithoutATerminal) {
  const DetachedRun help = StandardOutputWithoutTerminal("--help");
  EXPECT_EQ(ExitCode(help.Status), 0);
  for (const char* part : {"inkpeek FILE", "inkpeek -", "Q or Esc quits", "program", "man inkpeek"})
    EXPECT_NE(help.Output.find(part), std::string::npos) << part << " in\n" << help.Output;
  const DetachedRun version = StandardOutputWithoutTerminal("--version");
  EXPECT_EQ(ExitCode(version.Status), 0);
  EXPECT_TRUE(version.Output.starts_with("Ink-Peek ")) << version.Output;
  // Anything else is a file name, which needs a terminal to be shown on.
  const DetachedRun file = StandardOutputWithoutTerminal("--helpful");
  // Exit code 1 with nothing on standard output, since standard error was discarded.
  EXPECT_EQ(ExitCode(file.Status), 1);
  EXPECT_EQ(file.Output, "");
}

TEST_F(CommandLineTest, ALongRelativePathShowsTheEndOfTheNameInTheTitle) {
  const std::filesystem::path deep = std::filesystem::path("the first level of folders") /
                                     "a second level, named at length" / "and a third one";
  std::filesystem::create_directories(dir_.Path() / deep);
  const std::string name = (deep / "the quarterly report.txt").string();
  dir_.Write(name, "first line\r\n");
  PtyOptions inTheDirectory;
  inTheDirectory.WorkingDirectory = dir_.Path().string();
  // Started in dir_, so the name stays relative, as typed.
  PtySession session(INKPEEK_BINARY, {name}, inTheDirectory);
  ASSERT_TRUE(session.WaitUntil([&] { return PageShown(session, "first line"); }))
      << session.ScreenText();
  const std::string title = session.RowText(0);
  // The title ends with the name's end in upper case, and the ellipsis after the diamond marks the
  // part cut away.
  EXPECT_TRUE(title.ends_with("/AND A THIRD ONE/THE QUARTERLY REPORT.TXT")) << title;
  EXPECT_NE(title.find("\u2666 ..."), std::string::npos) << title;
  Quit(session);
}

TEST_F(CommandLineTest, AnEscapeInTermIsShownInTheErrorNotObeyed) {
  const std::string file = dir_.Write("some.txt", "text\r\n");
  PtyOptions options;
  options.Term = "x\x1b[2Jy";
  PtySession session(INKPEEK_BINARY, {file}, options);
  EXPECT_EQ(ExitCode(session.WaitForExit()), 1);
  // The escape appears as the two characters \e in the error, so it was written out as text, not
  // sent to the terminal raw.
  EXPECT_TRUE(session.ScreenContains("TERM=x\\e[2Jy")) << session.ScreenText();
}

}  // namespace
}  // namespace inkpeek::testing
