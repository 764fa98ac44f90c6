// The settings kept inside the program file: the built binary holds the
// marker once, and a copy of it remembers a change from one run to the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pty_session.h"
#include "support/fixture_files.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFile, BuiltBinaryHoldsTheMarkerOnce) {
  const std::string bytes = readFile(INKPEEK_BINARY);
  const std::string marker = "\xEE\xEE\xEE";
  const std::size_t first = bytes.find(marker);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(bytes.find(marker, first + 1), std::string::npos);
  EXPECT_EQ(bytes[first + 3], '\0');
}

TEST(ProgramFile, HuesSwitchedOffStayOffInTheNextRun) {
  TempDir dir;
  const std::string program = (dir.path() / "inkpeek").string();
  fs::copy_file(INKPEEK_BINARY, program);
  const std::string text = dir.write("notes.txt", "1. A numbered line\r\n");
  {
    PtySession session(program, {text});
    ASSERT_TRUE(session.waitForText(" Ink-Peek")) << session.screenText();
    ASSERT_TRUE(session.waitQuiet());
    EXPECT_EQ(session.cell(24, 49).text, "\u203C");
    session.send("h");
    ASSERT_TRUE(session.waitUntil([&] { return session.cell(24, 49).text == "!"; }));
    session.send("q");
    EXPECT_EQ(session.waitForExit(), 0);
  }
  EXPECT_EQ(fs::status(program).permissions(), fs::status(INKPEEK_BINARY).permissions());
  PtySession again(program, {text});
  ASSERT_TRUE(again.waitForText(" Ink-Peek")) << again.screenText();
  ASSERT_TRUE(again.waitQuiet());
  EXPECT_EQ(again.cell(24, 49).text, "!");
  again.send("q");
  EXPECT_EQ(again.waitForExit(), 0);
}

}  // namespace
}  // namespace inkpeek::testing
