// The settings kept inside the program file: the built binary holds the
// marker once, a copy of it remembers a change from one run to the next, and
// a block that says so ends the program before it does anything at all.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "detached_run.h"
#include "pty_session.h"
#include "settings_block_place.h"
#include "support/fixture_files.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

// The machine code may hold the marker bytes by chance; the program's data
// holds them once, at the block as it was built.
TEST(ProgramFile, BuiltBinaryHoldsTheMarkerOnceInItsData) {
  const std::string bytes = ReadFile(INKPEEK_BINARY);
  const std::size_t block = SettingsBlockOffset(INKPEEK_BINARY, bytes);
  ASSERT_NE(block, std::string::npos);
  EXPECT_EQ(bytes.find("\xEE\xEE\xEE", block + 1), std::string::npos);
  EXPECT_EQ(bytes.substr(block, 13),
            std::string("\xEE\xEE\xEE\x00\xF0\x3F\x0B\x01\x01\x08\xF0\x3F\x0B", 13));
}

// The next run of `program` starts with hues off: the command bar shows "!"
// where the hues-on mark stands.
void ExpectHuesOffInTheNextRun(const std::string& program, const std::string& text) {
  PtySession again(program, {text});
  ASSERT_TRUE(again.WaitForText(" Ink-Peek")) << again.ScreenText();
  ASSERT_TRUE(again.WaitQuiet());
  EXPECT_EQ(again.CellAt(24, 49).Text, "!");
  again.Send("q");
  EXPECT_EQ(again.WaitForExit(), 0);
}

// A copy of the built program beside a one-line text, so that a run may
// rewrite its own file.
struct ProgramCopy {
  TempDir Dir;
  std::string Program = (Dir.Path() / "inkpeek").string();
  std::string Text = Dir.Write("notes.txt", "1. A numbered line\r\n");
  ProgramCopy() { fs::copy_file(INKPEEK_BINARY, Program); }
};

// Starts the copy and switches hues off; the command bar's mark shows it.
void SwitchHuesOff(PtySession& session) {
  ASSERT_TRUE(session.WaitForText(" Ink-Peek")) << session.ScreenText();
  ASSERT_TRUE(session.WaitQuiet());
  EXPECT_EQ(session.CellAt(24, 49).Text, "\u203C");
  session.Send("h");
  ASSERT_TRUE(session.WaitUntil([&] { return session.CellAt(24, 49).Text == "!"; }));
}

TEST(ProgramFile, HuesSwitchedOffStayOffInTheNextRun) {
  ProgramCopy copy;
  {
    PtySession session(copy.Program, {copy.Text});
    SwitchHuesOff(session);
    session.Send("q");
    EXPECT_EQ(session.WaitForExit(), 0);
  }
  EXPECT_EQ(fs::status(copy.Program).permissions(), fs::status(INKPEEK_BINARY).permissions());
  ExpectHuesOffInTheNextRun(copy.Program, copy.Text);
}

// SIGTERM and SIGHUP end the program as Q does, settings saved, also when
// they come while a prompt waits for its text.
TEST(ProgramFile, ATerminationSignalSavesAChangeAsQuitDoes) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    for (const bool inPrompt : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + (inPrompt ? ", in the find prompt" : ""));
      ProgramCopy copy;
      {
        PtySession session(copy.Program, {copy.Text});
        SwitchHuesOff(session);
        if (inPrompt) {
          session.Send("f");
          ASSERT_TRUE(session.WaitForText("Text to Find"));
        }
        session.Signal(signal);
        EXPECT_EQ(session.WaitForExit(), 0);
        EXPECT_FALSE(session.AlternateScreen());
      }
      ExpectHuesOffInTheNextRun(copy.Program, copy.Text);
    }
  }
}

TEST(ProgramFile, HueModeFiveEndsAtOnceWithOrWithoutATerminal) {
  TempDir dir;
  std::string bytes = ReadFile(INKPEEK_BINARY);
  const std::size_t marker = SettingsBlockOffset(INKPEEK_BINARY, bytes);
  ASSERT_NE(marker, std::string::npos);
  bytes[marker + 7] = 5;
  const std::string program = dir.Write("inkpeek", bytes);
  fs::permissions(program, fs::status(INKPEEK_BINARY).permissions());
  const std::string text = dir.Write("notes.txt", "1. A numbered line\r\n");
  struct stat before {};
  ASSERT_EQ(::stat(program.c_str(), &before), 0);

  const DetachedRun detached = RunDetached({program, text});
  EXPECT_EQ(ExitCode(detached.Status), 0);
  EXPECT_EQ(detached.Output, "");
  {
    PtySession session(program, {text});
    EXPECT_EQ(ExitCode(session.WaitForExit()), 0);
    EXPECT_EQ(session.Output(), "");
  }

  struct stat after {};
  ASSERT_EQ(::stat(program.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFile(program), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace inkpeek::testing
