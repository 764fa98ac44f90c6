// The viewer under tight resource limits: a write past the file size limit is
// a failed write, too few descriptors or too little address space end in a
// message or the file shown, never in an abort, and the terminal is put back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "pty_session.h"
#include "sanitizer_build.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

constexpr bool kSanitized = kAddressSanitizer || kThreadSanitizer;

constexpr std::uint64_t kKiB = 1024;

struct LimitCase {
  const char* Name;
  int Resource;
  std::uint64_t Limit;
  enum Input { kFile, kPipedFile, kChangeAndSave } Input;
  // What shows: a text on the screen, or (with no screen) the start of the
  // message on standard error.
  const char* Shown;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.Name;
}

class ResourceLimitsTest : public ::testing::TestWithParam<LimitCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }
};

// The file the case views: small lines, or many of them where address space
// is what runs short.
std::string ViewedText(const LimitCase& c) {
  return NumberedLines(c.Resource == RLIMIT_AS ? 3'000'000 : 20'000);
}

TEST_P(ResourceLimitsTest, EndsWithAMessageOrTheFileAndTheTerminalBack) {
  const LimitCase& c = GetParam();
  if (c.Resource == RLIMIT_AS && kSanitized) {
    GTEST_SKIP() << "a sanitizer reserves more address space than any such limit";
  }
  if (c.Resource == RLIMIT_NOFILE && kSanitized) {
    GTEST_SKIP() << "a sanitizer's runtime needs descriptors of its own to check and report";
  }
  TempDir dir;
  const fs::path program = dir.Path() / "inkpeek";
  fs::copy_file(INKPEEK_BINARY, program);
  const std::string before = ReadFile(program.string());
  const std::string file = dir.Write("viewed.txt", ViewedText(c));
  PtyOptions options;
  options.Limits = {{c.Resource, c.Limit}};
  std::vector<std::string> arguments{file};
  int input = -1;
  if (c.Input == LimitCase::kPipedFile) {
    input = ::open(file.c_str(), O_RDONLY);
    options.StandardInput = input;
    arguments = {"-"};
  }
  PtySession session(program.string(), arguments, options);
  const bool shown = session.WaitForText(c.Shown, 30s);
  EXPECT_TRUE(shown) << session.ScreenText() << session.Output();
  if (session.Running()) {
    if (c.Input == LimitCase::kChangeAndSave) session.Send("h");
    session.Send("q");
    if (std::string_view(c.Shown) != "Line 23") session.Send("q");
  }
  const auto status = session.WaitForExit(10s);
  if (input >= 0) ::close(input);
  EXPECT_EQ(EndingSignal(status), 0) << "ended by " << strsignal(EndingSignal(status));
  if (session.AlternateScreenEverUsed()) {
    EXPECT_FALSE(session.AlternateScreen());
    EXPECT_TRUE(session.Cursor().Visible);
  } else {
    EXPECT_NE(ExitCode(status), 0) << "nothing shown, yet a status of success";
  }
  EXPECT_FALSE(fs::exists(dir.Path() / ".inkpeek.inkpeek-new")) << "a copy was left";
  EXPECT_EQ(ReadFile(program.string()), before);
}

const LimitCase kCases[] = {
    {"FileSizeDuringTheCopyOfPipedText", RLIMIT_FSIZE, 100 * kKiB, LimitCase::kPipedFile,
     "could not be copied whole"},
    {"FileSizeDuringTheSave", RLIMIT_FSIZE, 100 * kKiB, LimitCase::kChangeAndSave, "Line 23"},
    {"FourDescriptors", RLIMIT_NOFILE, 4, LimitCase::kFile, "could not be read: Too many open"},
    {"FiveDescriptors", RLIMIT_NOFILE, 5, LimitCase::kFile, "could not be set up"},
    {"AddressSpaceOf32MiB", RLIMIT_AS, 32 * kKiB* kKiB, LimitCase::kFile, "Line 23"},
};

INSTANTIATE_TEST_SUITE_P(Limits, ResourceLimitsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace inkpeek::testing
