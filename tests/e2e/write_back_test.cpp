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
  const char* name;
  User runner;  // who runs the program; the program's directory is theirs
  User owner;   // who owns the program file
  fs::perms mode = fs::perms(0755);
  fs::perms directoryMode = fs::perms(0755);
  bool throughLink = false;  // started through a symbolic link to the program
  int hueToggles = 1;        // H pressed this many times before Q
  During during = During::kNothing;
  Outcome outcome = Outcome::kSaved;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const Case kCases[] = {
    {.name = "ReadOnlyFileOfItsOwnUser",
     .runner = User::kOther,
     .owner = User::kOther,
     .mode = fs::perms(0555),
     .outcome = Outcome::kUntouched},
    {.name = "AnotherUsersFile",
     .runner = User::kOther,
     .owner = User::kSelf,
     .outcome = Outcome::kUntouched},
    // Writable, but the new file could not belong to its owner.
    {.name = "AnotherUsersFileThatAllMayWrite",
     .runner = User::kOther,
     .owner = User::kSelf,
     .mode = fs::perms(0777),
     .outcome = Outcome::kUntouched},
    {.name = "ItsOwnUsersFile", .runner = User::kOther, .owner = User::kOther},
    {.name = "RootIntoAUsersFile",
     .runner = User::kSelf,
     .owner = User::kOther,
     .mode = fs::perms(0750)},
    // Root may open any file for writing, so it saves into this one too.
    {.name = "RootIntoAUsersReadOnlyFile",
     .runner = User::kSelf,
     .owner = User::kOther,
     .mode = fs::perms(0555)},
    {.name = "ReadOnlyDirectory",
     .runner = User::kOther,
     .owner = User::kOther,
     .directoryMode = fs::perms(0555),
     .outcome = Outcome::kUntouched},
    {.name = "ChangedAndChangedBack",
     .runner = User::kSelf,
     .owner = User::kSelf,
     .hueToggles = 2,
     .outcome = Outcome::kUntouched},
    {.name = "SymbolicLink", .runner = User::kSelf, .owner = User::kSelf, .throughLink = true},
    {.name = "ReplacedByAnotherRun",
     .runner = User::kSelf,
     .owner = User::kSelf,
     .during = During::kAnotherRunSaves},
    {.name = "DecoyNamedLikeTheReplacedFile",
     .runner = User::kSelf,
     .owner = User::kSelf,
     .during = During::kAnotherRunSavesBesideADecoy},
};

std::string ReadBinary(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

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
    ASSERT_TRUE(terminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
    const Case& c = GetParam();
    if ((c.runner == User::kOther || c.owner == User::kOther) && ::geteuid() != 0) {
      GTEST_SKIP() << "needs root: the case gives files to another user or runs as one";
    }
    fs::permissions(dir_.path(), fs::perms(0755));
    text_ = dir_.write("notes.txt", "1. A numbered line\r\n");
    if (c.runner == User::kOther) {
      const DetachedRun probe = runDetached(asRunner({"/usr/bin/test", "-r", text_}));
      if (exitCode(probe.status) != 0) {
        GTEST_SKIP() << "cannot run as uid " << kOtherUser << " with " << kSetpriv << " and reach "
                     << text_ << ": " << probe.output;
      }
    }
    directory_ = dir_.path() / "bin";
    fs::create_directory(directory_);
    program_ = directory_ / "inkpeek";
    fs::copy_file(INKPEEK_BINARY, program_);
    giveTo(program_, c.owner, c.mode);
    original_ = ReadBinary(program_);
    if (c.during == During::kAnotherRunSavesBesideADecoy) {
      decoy_ = directory_ / "inkpeek (deleted)";
      dir_.write("bin/inkpeek (deleted)", "not the program \xEE\xEE\xEE" + std::string(20, '\0'));
    }
    if (c.throughLink) fs::create_symlink(program_, dir_.path() / "ink");
    giveTo(directory_, c.runner, c.directoryMode);
  }

  void TearDown() override {
    std::error_code ignored;
    if (!directory_.empty()) fs::permissions(directory_, fs::perms(0755), ignored);
  }

  static uid_t userId(User user) { return user == User::kOther ? kOtherUser : ::geteuid(); }
  static gid_t groupId(User user) { return user == User::kOther ? kOtherGroup : ::getegid(); }

  static void giveTo(const fs::path& path, User user, fs::perms mode) {
    ASSERT_EQ(::lchown(path.c_str(), userId(user), groupId(user)), 0) << path;
    fs::permissions(path, mode);
  }

  std::vector<std::string> asRunner(std::vector<std::string> command) const {
    if (GetParam().runner == User::kSelf) return command;
    std::vector<std::string> wrapped{kSetpriv, "--reuid=" + std::to_string(kOtherUser),
                                     "--regid=" + std::to_string(kOtherGroup), "--clear-groups",
                                     "--"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
  }

  std::unique_ptr<PtySession> start() const {
    const fs::path started = GetParam().throughLink ? dir_.path() / "ink" : program_;
    std::vector<std::string> command = asRunner({started.string(), text_});
    const std::string program = command.front();
    command.erase(command.begin());
    auto session = std::make_unique<PtySession>(program, command);
    EXPECT_TRUE(session->waitUntil([&] {
      return session->rowText(kCommandBarRow).find("Q(uit)") != std::string::npos;
    })) << session->screenText();
    EXPECT_TRUE(session->waitQuiet());
    return session;
  }

  static void toggleHues(PtySession& session) {
    const std::string before = session.cell(kCommandBarRow, kHueStateColumn).text;
    session.send("h");
    EXPECT_TRUE(session.waitUntil([&] {
      return session.cell(kCommandBarRow, kHueStateColumn).text != before;
    })) << session.screenText();
  }

  static void quit(PtySession& session) {
    session.send("q");
    EXPECT_EQ(exitCode(session.waitForExit(10s)), 0) << session.screenText();
  }

  // Another run, started and ended while this one runs, saves a tab size of 4.
  void anotherRunSaves() const {
    auto other = start();
    other->send("s");
    ASSERT_TRUE(other->waitForText("Tab size:")) << other->screenText();
    other->send("4");
    other->sendKey(Key::kEnter);
    ASSERT_TRUE(other->waitUntil([&] { return !other->screenContains("Tab size:"); }));
    quit(*other);
    ASSERT_EQ(ReadBinary(program_), WithBlockByte(original_, kTabSizeByte, 4));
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
  auto session = start();
  for (int toggle = 0; toggle < c.hueToggles; ++toggle) toggleHues(*session);
  if (c.during != During::kNothing) anotherRunSaves();
  const std::string decoyBefore = decoy_.empty() ? "" : ReadBinary(decoy_);
  const struct stat before = StatusOf(program_);
  quit(*session);

  const struct stat after = StatusOf(program_);
  if (c.outcome == Outcome::kUntouched) {
    EXPECT_EQ(ReadBinary(program_), original_);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  } else {
    // This run's block, whatever the file held when it quit: the last to quit wins.
    EXPECT_EQ(ReadBinary(program_), WithBlockByte(original_, kHueModeByte, 0));
    EXPECT_NE(after.st_ino, before.st_ino);
  }
  EXPECT_TRUE(S_ISREG(after.st_mode));
  EXPECT_EQ(after.st_uid, userId(c.owner));
  EXPECT_EQ(after.st_gid, groupId(c.owner));
  EXPECT_EQ(fs::perms(after.st_mode & 07777), c.mode);
  EXPECT_FALSE(fs::exists(directory_ / ".inkpeek.inkpeek-new"));
  if (c.throughLink) {
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "ink"));
    EXPECT_EQ(fs::read_symlink(dir_.path() / "ink"), program_);
  }
  if (!decoy_.empty()) {
    EXPECT_EQ(ReadBinary(decoy_), decoyBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingSettingsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inkpeek::testing
