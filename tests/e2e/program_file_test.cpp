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
  const std::string bytes = readFile(INKPEEK_BINARY);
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
  ASSERT_TRUE(again.waitForText(" Ink-Peek")) << again.screenText();
  ASSERT_TRUE(again.waitQuiet());
  EXPECT_EQ(again.cell(24, 49).text, "!");
  again.send("q");
  EXPECT_EQ(again.waitForExit(), 0);
}

// A copy of the built program beside a one-line text, so that a run may
// rewrite its own file.
struct ProgramCopy {
  TempDir dir;
  std::string program = (dir.path() / "inkpeek").string();
  std::string text = dir.write("notes.txt", "1. A numbered line\r\n");
  ProgramCopy() { fs::copy_file(INKPEEK_BINARY, program); }
};

// Starts the copy and switches hues off; the command bar's mark shows it.
void SwitchHuesOff(PtySession& session) {
  ASSERT_TRUE(session.waitForText(" Ink-Peek")) << session.screenText();
  ASSERT_TRUE(session.waitQuiet());
  EXPECT_EQ(session.cell(24, 49).text, "\u203C");
  session.send("h");
  ASSERT_TRUE(session.waitUntil([&] { return session.cell(24, 49).text == "!"; }));
}

TEST(ProgramFile, HuesSwitchedOffStayOffInTheNextRun) {
  ProgramCopy copy;
  {
    PtySession session(copy.program, {copy.text});
    SwitchHuesOff(session);
    session.send("q");
    EXPECT_EQ(session.waitForExit(), 0);
  }
  EXPECT_EQ(fs::status(copy.program).permissions(), fs::status(INKPEEK_BINARY).permissions());
  ExpectHuesOffInTheNextRun(copy.program, copy.text);
}

// SIGTERM and SIGHUP end the program as Q does, settings saved, also when
// they come while a prompt waits for its text.
TEST(ProgramFile, ATerminationSignalSavesAChangeAsQuitDoes) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    for (const bool inPrompt : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + (inPrompt ? ", in the find prompt" : ""));
      ProgramCopy copy;
      {
        PtySession session(copy.program, {copy.text});
        SwitchHuesOff(session);
        if (inPrompt) {
          session.send("f");
          ASSERT_TRUE(session.waitForText("Text to Find"));
        }
        session.signal(signal);
        EXPECT_EQ(session.waitForExit(), 0);
        EXPECT_FALSE(session.alternateScreen());
      }
      ExpectHuesOffInTheNextRun(copy.program, copy.text);
    }
  }
}

TEST(ProgramFile, HueModeFiveEndsAtOnceWithOrWithoutATerminal) {
  TempDir dir;
  std::string bytes = readFile(INKPEEK_BINARY);
  const std::size_t marker = SettingsBlockOffset(INKPEEK_BINARY, bytes);
  ASSERT_NE(marker, std::string::npos);
  bytes[marker + 7] = 5;
  const std::string program = dir.write("inkpeek", bytes);
  fs::permissions(program, fs::status(INKPEEK_BINARY).permissions());
  const std::string text = dir.write("notes.txt", "1. A numbered line\r\n");
  struct stat before {};
  ASSERT_EQ(::stat(program.c_str(), &before), 0);

  const DetachedRun detached = runDetached({program, text});
  EXPECT_EQ(exitCode(detached.status), 0);
  EXPECT_EQ(detached.output, "");
  {
    PtySession session(program, {text});
    EXPECT_EQ(exitCode(session.waitForExit()), 0);
    EXPECT_EQ(session.output(), "");
  }

  struct stat after {};
  ASSERT_EQ(::stat(program.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(readFile(program), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace inkpeek::testing
