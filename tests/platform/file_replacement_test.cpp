// Replacing a file with a patched copy while another writer may be doing the
// same: the copy's name is shared, so writers must take turns, or one renames
// the other's half-written copy over the file.

#include "platform/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/fixture_files.h"

namespace inkpeek::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;

std::string Patched(std::string bytes, std::size_t offset, std::string_view patch) {
  return bytes.replace(offset, patch.size(), patch);
}

timespec Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool Replace(const std::string& path, std::size_t offset, std::string_view patch,
             const timespec& since = Now()) {
  return ReplaceFileBytes(
      path, offset, {reinterpret_cast<const std::uint8_t*>(patch.data()), patch.size()}, since);
}

// A writer that holds the file a moment is waited for; a file that another
// writer replaced during this run and stamped later than this call was asked
// for holds newer bytes. A file stamped in the future before the run began is
// just a file.
TEST(FileReplacement, TheLaterWriterWins) {
  TempDir dir;
  const std::string original(10'000, 'o');
  const std::string path = dir.Write("program", original);
  const int other = ::open(path.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::close(other);
  });
  EXPECT_TRUE(Replace(path, 100, "new"));
  release.join();
  EXPECT_EQ(ReadFile(path), Patched(original, 100, "new"));

  const timespec runStart = Now();
  // The kernel stamps changes by a clock that may lag a tick behind.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  timespec later = Now();
  later.tv_sec += 10;
  const timespec times[2] = {{0, UTIME_OMIT}, later};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_FALSE(Replace(path, 100, "old", runStart));
  EXPECT_EQ(ReadFile(path), Patched(original, 100, "new"));
  timespec afterwards = Now();
  afterwards.tv_sec += 1;
  EXPECT_TRUE(Replace(path, 100, "old", afterwards));
  EXPECT_EQ(ReadFile(path), Patched(original, 100, "old"));
}

TEST(FileReplacement, AWriterUnderWayKeepsItsCopyAndTheFile) {
  TempDir dir;
  const std::string original(10'000, 'o');
  const std::string path = dir.Write("program", original);
  const std::string copy = ReplacementName(path);
  // Another writer: it holds the file and has written half its copy.
  const int other = ::open(path.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  dir.Write(fs::path(copy).filename().string(), "half a copy");

  EXPECT_FALSE(Replace(path, 100, "new"));
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(ReadFile(copy), "half a copy");

  // Once that writer has gone (its copy stays, as after a kill), this one goes ahead.
  ::close(other);
  EXPECT_TRUE(Replace(path, 100, "new"));
  EXPECT_EQ(ReadFile(path), Patched(original, 100, "new"));
  EXPECT_FALSE(fs::exists(copy));
}

// Two processes replace the same file at once, again and again, while this
// one watches the name: the file under it is always whole and keeps its mode.
TEST(FileReplacement, WritersAtOnceNeverLeaveAHalfFileUnderTheName) {
  TempDir dir;
  const std::string original(8 << 20, 'o');
  const std::string path = dir.Write("program", original);
  fs::permissions(path, fs::perms(0751));
  constexpr std::array<std::string_view, 2> kPatches = {"AAAAAA", "BBBBBB"};
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    std::array<pid_t, 2> writers{};
    for (std::size_t i = 0; i < writers.size(); ++i) {
      writers[i] = ::fork();
      ASSERT_GE(writers[i], 0);
      if (writers[i] == 0) _exit(Replace(path, 100, kPatches[i]) ? 0 : 1);
    }
    int running = 2;
    while (running > 0) {
      struct stat status {};
      ASSERT_EQ(::stat(path.c_str(), &status), 0);
      ASSERT_EQ(static_cast<std::size_t>(status.st_size), original.size());
      ASSERT_EQ(status.st_mode & 07777, 0751u);
      for (pid_t& writer : writers) {
        if (writer > 0 && ::waitpid(writer, nullptr, WNOHANG) == writer) {
          writer = 0;
          --running;
        }
      }
    }
    const std::string now = ReadFile(path);
    EXPECT_TRUE(now == Patched(original, 100, kPatches[0]) ||
                now == Patched(original, 100, kPatches[1]));
    EXPECT_FALSE(fs::exists(ReplacementName(path)));
  }
}

}  // namespace
}  // namespace inkpeek::platform
