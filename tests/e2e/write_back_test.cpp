// Saving the settings among the users of a Unix system. The program file is
// replaced only where the user running the program could have opened it for
// reading and writing; the new file keeps the old one's owner, group and
// mode; the file saved into is the one at the program's path when it
// started, also after another run has replaced it; a symbolic link to the
// program stays a link; and a file that holds the block already is left as
// it is. Each case runs a copy of the real binary, as another user where it
// must, so that the kernel decides what that user may do.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "detached_run.h"
#include "pty_session.h"
#include "settings_block_place.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

// The other user: "nobody" and its group on Debian and its kin.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;
constexpr const char* kSetpriv = "/usr/bin/setpriv";

constexpr int kCommandBarRow = 24;
constexpr int kHueStateColumn = 49;
// Places in the settings block, counted from its marker.
constexpr std::size_t kHueModeByte = 7;
constexpr std::size_t kTabSizeByte = 9;

enum class User { kSelf, kOther };
enum class During { kNothing, kAnotherRunSaves, kAnotherRunSavesBesideADecoy };
enum class Outcome { kUntouched, kSaved };

struct Case {
  const char* Name;
  User Runner;  // who runs the program; the program's directory is theirs
  User Owner;   // who owns the program file
  fs::perms Mode = fs::perms(0755);
  fs::perms DirectoryMode = fs::perms(0755);
  bool ThroughLink = false;  // started through a symbolic link to the program
  int HueToggles = 1;        // H pressed this many times before Q
  During Meanwhile = During::kNothing;
  Outcome Expected = Outcome::kSaved;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.Name;
}

const Case kCases[] = {
    {.Name = "ReadOnlyFileOfItsOwnUser",
     .Runner = User::kOther,
     .Owner = User::kOther,
     .Mode = fs::perms(0555),
     .Expected = Outcome::kUntouched},
    {.Name = "AnotherUsersFile",
     .Runner = User::kOther,
     .Owner = User::kSelf,
     .Expected = Outcome::kUntouched},
    // Writable, but the new file could not belong to its owner.
    {.Name = "AnotherUsersFileThatAllMayWrite",
     .Runner = User::kOther,
     .Owner = User::kSelf,
     .Mode = fs::perms(0777),
     .Expected = Outcome::kUntouched},
    {.Name = "ItsOwnUsersFile", .Runner = User::kOther, .Owner = User::kOther},
    {.Name = "RootIntoAUsersFile",
     .Runner = User::kSelf,
     .Owner = User::kOther,
     .Mode = fs::perms(0750)},
    // Root may open any file for writing, so it saves into this one too.
    {.Name = "RootIntoAUsersReadOnlyFile",
     .Runner = User::kSelf,
     .Owner = User::kOther,
     .Mode = fs::perms(0555)},
    {.Name = "ReadOnlyDirectory",
     .Runner = User::kOther,
     .Owner = User::kOther,
     .DirectoryMode = fs::perms(0555),
     .Expected = Outcome::kUntouched},
    {.Name = "ChangedAndChangedBack",
     .Runner = User::kSelf,
     .Owner = User::kSelf,
     .HueToggles = 2,
     .Expected = Outcome::kUntouched},
    {.Name = "SymbolicLink", .Runner = User::kSelf, .Owner = User::kSelf, .ThroughLink = true},
    {.Name = "ReplacedByAnotherRun",
     .Runner = User::kSelf,
     .Owner = User::kSelf,
     .Meanwhile = During::kAnotherRunSaves},
    {.Name = "DecoyNamedLikeTheReplacedFile",
     .Runner = User::kSelf,
     .Owner = User::kSelf,
     .Meanwhile = During::kAnotherRunSavesBesideADecoy},
};

struct stat StatusOf(const fs::path& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status;
}

// The built program's bytes with the settings block's byte `at` set to `value`.
std::string WithBlockByte(std::string bytes, std::size_t at, char value) {
  bytes[SettingsBlockOffset(INKPEEK_BINARY, bytes) + at] = value;
  return bytes;
}

class SavingSettingsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
    const Case& c = GetParam();
    if ((c.Runner == User::kOther || c.Owner == User::kOther) && ::geteuid() != 0) {
      GTEST_SKIP() << "needs root: the case gives files to another user or runs as one";
    }
    fs::permissions(dir_.Path(), fs::perms(0755));
    text_ = dir_.Write("notes.txt", "1. A numbered line\r\n");
    if (c.Runner == User::kOther) {
      const DetachedRun probe = RunDetached(AsRunner({"/usr/bin/test", "-r", text_}));
      if (ExitCode(probe.Status) != 0) {
        GTEST_SKIP() << "cannot run as uid " << kOtherUser << " with " << kSetpriv << " and reach "
                     << text_ << ": " << probe.Output;
      }
    }
    directory_ = dir_.Path() / "bin";
    fs::create_directory(directory_);
    program_ = directory_ / "inkpeek";
    fs::copy_file(INKPEEK_BINARY, program_);
    GiveTo(program_, c.Owner, c.Mode);
    original_ = ReadFile(program_);
    if (c.Meanwhile == During::kAnotherRunSavesBesideADecoy) {
      decoy_ = directory_ / "inkpeek (deleted)";
      dir_.Write("bin/inkpeek (deleted)", "not the program \xEE\xEE\xEE" + std::string(20, '\0'));
    }
    if (c.ThroughLink) fs::create_symlink(program_, dir_.Path() / "ink");
    GiveTo(directory_, c.Runner, c.DirectoryMode);
  }

  void TearDown() override {
    std::error_code ignored;
    if (!directory_.empty()) fs::permissions(directory_, fs::perms(0755), ignored);
  }

  static uid_t UserId(User user) { return user == User::kOther ? kOtherUser : ::geteuid(); }
  static gid_t GroupId(User user) { return user == User::kOther ? kOtherGroup : ::getegid(); }

  static void GiveTo(const fs::path& path, User user, fs::perms mode) {
    ASSERT_EQ(::lchown(path.c_str(), UserId(user), GroupId(user)), 0) << path;
    fs::permissions(path, mode);
  }

  std::vector<std::string> AsRunner(std::vector<std::string> command) const {
    if (GetParam().Runner == User::kSelf) return command;
    std::vector<std::string> wrapped{kSetpriv, "--reuid=" + std::to_string(kOtherUser),
                                     "--regid=" + std::to_string(kOtherGroup), "--clear-groups",
                                     "--"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
  }

  std::unique_ptr<PtySession> Start() const {
    const fs::path started = GetParam().ThroughLink ? dir_.Path() / "ink" : program_;
    std::vector<std::string> command = AsRunner({started.string(), text_});
    const std::string program = command.front();
    command.erase(command.begin());
    auto session = std::make_unique<PtySession>(program, command);
    EXPECT_TRUE(session->WaitUntil([&] {
      return session->RowText(kCommandBarRow).find("Q(uit)") != std::string::npos;
    })) << session->ScreenText();
    EXPECT_TRUE(session->WaitQuiet());
    return session;
  }

  static void ToggleHues(PtySession& session) {
    const std::string before = session.CellAt(kCommandBarRow, kHueStateColumn).Text;
    session.Send("h");
    EXPECT_TRUE(session.WaitUntil([&] {
      return session.CellAt(kCommandBarRow, kHueStateColumn).Text != before;
    })) << session.ScreenText();
  }

  static void Quit(PtySession& session) {
    session.Send("q");
    EXPECT_EQ(ExitCode(session.WaitForExit(10s)), 0) << session.ScreenText();
  }

  // Another run, started and ended while this one runs, saves a tab size of 4.
  void AnotherRunSaves() const {
    auto other = Start();
    other->Send("s");
    ASSERT_TRUE(other->WaitForText("Tab size:")) << other->ScreenText();
    other->Send("4");
    other->SendKey(Key::kEnter);
    ASSERT_TRUE(other->WaitUntil([&] { return !other->ScreenContains("Tab size:"); }));
    Quit(*other);
    ASSERT_EQ(ReadFile(program_), WithBlockByte(original_, kTabSizeByte, 4));
  }

  TempDir dir_;
  std::string text_;
  fs::path directory_;
  fs::path program_;
  fs::path decoy_;
  std::string original_;
};

TEST_P(SavingSettingsTest, OnlyWhereTheUserMayAndKeepingTheFilesOwnership) {
  const Case& c = GetParam();
  auto session = Start();
  for (int toggle = 0; toggle < c.HueToggles; ++toggle) ToggleHues(*session);
  if (c.Meanwhile != During::kNothing) AnotherRunSaves();
  const std::string decoyBefore = decoy_.empty() ? "" : ReadFile(decoy_);
  const struct stat before = StatusOf(program_);
  Quit(*session);

  const struct stat after = StatusOf(program_);
  if (c.Expected == Outcome::kUntouched) {
    EXPECT_EQ(ReadFile(program_), original_);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  } else {
    // This run's block, whatever the file held when it quit: the last to quit wins.
    EXPECT_EQ(ReadFile(program_), WithBlockByte(original_, kHueModeByte, 0));
    EXPECT_NE(after.st_ino, before.st_ino);
  }
  EXPECT_TRUE(S_ISREG(after.st_mode));
  EXPECT_EQ(after.st_uid, UserId(c.Owner));
  EXPECT_EQ(after.st_gid, GroupId(c.Owner));
  EXPECT_EQ(fs::perms(after.st_mode & 07777), c.Mode);
  EXPECT_FALSE(fs::exists(directory_ / ".inkpeek.inkpeek-new"));
  if (c.ThroughLink) {
    EXPECT_TRUE(fs::is_symlink(dir_.Path() / "ink"));
    EXPECT_EQ(fs::read_symlink(dir_.Path() / "ink"), program_);
  }
  if (!decoy_.empty()) {
    EXPECT_EQ(ReadFile(decoy_), decoyBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingSettingsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace inkpeek::testing
