// Finding the running program's file: the path the kernel gives for it, as
// long as that path still leads to it, and never a file that merely carries
// the name the kernel shows for a replaced one.

#include "platform/program_path.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/fixture_files.h"

namespace inkpeek::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A copy of a small system program, running until the test ends.
class RunningCopy {
 public:
  explicit RunningCopy(const fs::path& path) : path_(path) {
    fs::copy_file("/bin/sleep", path_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl(path_.c_str(), path_.c_str(), "60", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~RunningCopy() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  std::string Link() const { return "/proc/" + std::to_string(pid_) + "/exe"; }
  // Waits until the child runs the copy rather than this test program.
  bool Started() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    while (fs::read_symlink(Link(), error) != path_) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  fs::path path_;
  pid_t pid_ = -1;
};

TEST(ProgramPath, IsThePathOfTheRunningFileUntilAnotherReplacesIt) {
  TempDir dir;
  const fs::path program = dir.Path() / "program";
  RunningCopy running(program);
  ASSERT_TRUE(running.Started());
  EXPECT_EQ(ProgramFilePath(running.Link()), program.string());

  // Replaced as a save replaces it, with a file of the shown name beside it.
  const std::string replacement = dir.Write("replacement", "new");
  fs::rename(replacement, program);
  dir.Write("program (deleted)", "a decoy");
  ASSERT_EQ(fs::read_symlink(running.Link()), program.string() + " (deleted)");
  EXPECT_EQ(ProgramFilePath(running.Link()), std::nullopt);
}

TEST(ProgramPath, ResolvedPathFollowsSymbolicLinks) {
  TempDir dir;
  const std::string target = dir.Write("target", "x");
  fs::create_symlink(target, dir.Path() / "link");
  EXPECT_EQ(ResolvedPath((dir.Path() / "link").string()), fs::canonical(target).string());
  EXPECT_EQ(ResolvedPath((dir.Path() / "missing").string()), std::nullopt);
}

// What stands in for the kernel's link where /proc is missing.
TEST(ProgramPath, TheNameStartedByLeadsToTheRunningProgram) {
  const auto started = StartedAsPath();
  ASSERT_TRUE(started);
  EXPECT_EQ(fs::path(*started), fs::canonical("/proc/self/exe"));
}

}  // namespace
}  // namespace inkpeek::platform
