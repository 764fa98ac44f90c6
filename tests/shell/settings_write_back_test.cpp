// Saving the settings into the program file at exit.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_replacement.h"
#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

std::string BlockText(const SettingsBlock& block) {
  const auto bytes = block.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

// A stand-in for the program file: a 64-bit ELF program whose machine code
// holds the marker bytes by chance ahead of its writable data, where the
// block is. `dataSize` is how much of the file the data segment covers.
std::string ProgramBytes(const SettingsBlock& block = {}, std::uint64_t dataSize = 163) {
  constexpr std::size_t kData = 0x3000;
  std::string bytes(kData, 'c');
  const auto put = [&bytes](std::size_t at, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  bytes.replace(0, 6,
                "\x7F"
                "ELF\x02\x01");
  put(32, 64, 8);  // the program headers follow the file header
  put(54, 56, 2);  // each 56 bytes long
  put(56, 2, 2);   // two of them
  put(64, 1, 4);   // loadable code: read and execute
  put(68, 5, 4);
  put(72, 0, 8);
  put(120, 1, 4);  // loadable data: read and write
  put(124, 6, 4);
  put(128, kData, 8);
  put(152, dataSize, 8);
  bytes.replace(0x1000, 5, "\xE8\xEE\xEE\xEE\xFF");  // a call whose offset holds the marker
  return bytes + std::string(100, 'd') + BlockText(block) + std::string(50, 'd');
}

class WriteBackTest : public ::testing::Test {
 protected:
  WriteBackTest() {
    program_ = dir_.Write("inkpeek", ProgramBytes());
    fs::permissions(program_, fs::perms(0751));
  }
  void Run(std::initializer_list<console::KeyCode> keys,
           SessionOptions options = WithText(NumberedLines(50))) {
    options.ProgramPath = program_;
    ViewerSession session(options);
    session.Press(keys);
    session.Press('q');
    ASSERT_TRUE(session.Finished());
  }
  struct stat Status() const {
    struct stat status {};
    ::stat(program_.c_str(), &status);
    return status;
  }

  TempDir dir_;
  std::string program_;
};

TEST_F(WriteBackTest, ChangedSettingsReplaceTheBlock) {
  Run({'h', 's', '4', console::key::kEnter});
  SettingsBlock expected;
  expected.HueMode = 0;
  expected.TabSize = 4;
  EXPECT_EQ(ReadFile(program_), ProgramBytes(expected));
  EXPECT_EQ(Status().st_mode & 07777, 0751u);
  EXPECT_FALSE(fs::exists(platform::ReplacementName(program_)));
}

// Written in place, the same bytes would leave the file as it was: so does
// the replacement, which would otherwise split the file's hard links.
TEST_F(WriteBackTest, ColourChangedAndBackLeavesTheFileAsItWas) {
  SettingsBlock huesOff;
  huesOff.HueMode = 0;
  program_ = dir_.Write("inkpeek", ProgramBytes(huesOff));
  const auto before = Status();
  SessionOptions options = WithText("x\r\n");
  options.ActiveSettings = huesOff;
  Run({0x013B, 0x013B, 0x013B, 0x013B, 0x013B, 0x013B, 0x013B, 0x013B, 0x013B, 0x013B, 0x013B,
       0x013B, 0x013B, 0x013B, 0x013B, 0x013B},
      options);
  EXPECT_EQ(Status().st_ino, before.st_ino);
  EXPECT_EQ(Status().st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFile(program_), ProgramBytes(huesOff));
}

TEST_F(WriteBackTest, UnsavedCommandsLeaveTheFileUntouched) {
  const auto before = Status();
  Run({'t', 'r', 'r', console::key::kDown, console::key::kPageDown, console::key::kEnd, 'b', 'f',
       'L', 'i', console::key::kEnter, 'n', 'l', '?', 'x'});
  EXPECT_EQ(Status().st_ino, before.st_ino);
  EXPECT_EQ(Status().st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFile(program_), ProgramBytes());
}

TEST_F(WriteBackTest, FailuresAreSilentAndLeaveTheFile) {
  // A directory where the copy would go makes the replacement impossible, even for root.
  fs::create_directory(platform::ReplacementName(program_));
  Run({'h'});
  EXPECT_EQ(ReadFile(program_), ProgramBytes());
}

TEST_F(WriteBackTest, MissingMarkerLeavesTheFile) {
  program_ = dir_.Write("other", std::string(10'000, 'x'));
  Run({'h'});
  EXPECT_EQ(ReadFile(program_), std::string(10'000, 'x'));
}

TEST_F(WriteBackTest, CopyLeftByAKilledRunIsReplaced) {
  dir_.Write(fs::path(platform::ReplacementName(program_)).filename().string(), "half a copy");
  Run({'h'});
  EXPECT_FALSE(fs::exists(platform::ReplacementName(program_)));
  SettingsBlock expected;
  expected.HueMode = 0;
  EXPECT_EQ(ReadFile(program_), ProgramBytes(expected));
}

TEST_F(WriteBackTest, MonitorAnswerIsSavedEvenWhenTheFileFailsToOpen) {
  SessionOptions options;
  options.Word = (dir_.Path() / "missing.txt").string();
  options.ActiveSettings.HueMode = hue_mode::kAskMonitor;
  options.ProgramPath = program_;
  {
    ViewerSession session(options);
    session.Press({'n', 'x'});
    ASSERT_TRUE(session.Finished());
  }
  SettingsBlock expected;
  expected.HueMode = 0;
  expected.ColorMonitor = 0;
  EXPECT_EQ(ReadFile(program_), ProgramBytes(expected));
}

TEST_F(WriteBackTest, NextStartLoadsTheSavedBlock) {
  Run({'h'});
  const std::string saved = ReadFile(program_);
  const std::size_t at = saved.rfind("\xEE\xEE\xEE");
  const auto block = SettingsBlock::FromBytes(std::span<const std::uint8_t, 13>(
      reinterpret_cast<const std::uint8_t*>(saved.data() + at), 13));
  EXPECT_EQ(block.HueMode, 0);
}

// The changed block goes into the data, not into the code before it (the
// first test's file). A file put in the program's place that is no program,
// or whose data does not hold the block, is left as it is.
TEST_F(WriteBackTest, OnlyAProgramWhoseDataHoldsTheBlockIsWritten) {
  const std::string others[] = {
      "\x7F"
      "ELF" +
          std::string(70'000, 'c') + BlockText({}) + std::string(3'000, 'd'),
      ProgramBytes({}, 110)};
  for (const std::string& other : others) {
    program_ = dir_.Write("inkpeek", other);
    Run({'h'});
    EXPECT_EQ(ReadFile(program_), other);
  }
}

}  // namespace
}  // namespace inkpeek::testing
