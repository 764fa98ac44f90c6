// The settings write-back killed at any moment: before it starts, while the
// copy is written, while it is synced and renamed, and after. The program
// file is always the old one or the new one, whole and runnable with the
// settings it holds, and a copy left by a killed run is gone after the next
// write that succeeds.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/settings_block.h"
#include "pty_session.h"
#include "settings_block_place.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCommandBarRow = 24;
constexpr int kHueStateColumn = 49;

// When the kill comes after q.
enum class Moment {
  kNever,        // the run ends by itself
  kAfterDelay,   // a fixed time after q
  kCopyBegun,    // as soon as the copy beside the program exists
  kCopyWritten,  // as soon as the copy has all its bytes (mode, sync, rename to come)
  kCopyRenamed,  // as soon as the copy has become the program (the directory's sync to come)
};

// A content of the program file and the hue state it starts with.
struct Version {
  std::string Bytes;
  std::string Hues;
};

struct RunEnd {
  std::optional<int> Status;            // as waitpid gives it
  std::chrono::microseconds AfterQuit;  // when the run ended by itself, how long after q
};

class WriteBackKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
    program_ = dir_.Path() / "inkpeek";
    copy_ = dir_.Path() / ".inkpeek.inkpeek-new";
    fs::copy_file(INKPEEK_BINARY, program_);
    text_ = dir_.Write("notes.txt", "1. A numbered line\r\n");
  }

  std::unique_ptr<PtySession> Start() const {
    auto session = std::make_unique<PtySession>(program_.string(), std::vector<std::string>{text_});
    EXPECT_TRUE(session->WaitUntil([&] {
      return session->RowText(kCommandBarRow).find("Q(uit)") != std::string::npos;
    })) << session->ScreenText();
    EXPECT_TRUE(session->WaitQuiet());
    return session;
  }

  static std::string HueState(const PtySession& session) {
    return session.CellAt(kCommandBarRow, kHueStateColumn).Text;
  }

  // Waits, while the program runs, until `condition` holds.
  static void WaitWhileRunning(PtySession& session, const std::function<bool()>& condition) {
    const auto deadline = Clock::now() + 10s;
    while (!condition() && session.Running() && Clock::now() < deadline) {
      std::this_thread::sleep_for(20us);
    }
  }

  // Starts the program, switches hues and quits; kills it at `moment`.
  RunEnd ToggleAndQuit(Moment moment, std::chrono::microseconds delay = {}) const {
    auto session = Start();
    const std::string before = HueState(*session);
    session->Send("h");
    EXPECT_TRUE(session->WaitUntil([&] { return HueState(*session) != before; }));
    session->Send("q");
    const auto asked = Clock::now();
    switch (moment) {
      case Moment::kNever:
        return {session->WaitForExit(10s),
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - asked)};
      case Moment::kAfterDelay:
        std::this_thread::sleep_until(asked + delay);
        break;
      case Moment::kCopyBegun:
        WaitWhileRunning(*session, [&] { return fs::exists(copy_); });
        break;
      case Moment::kCopyWritten: {
        const auto size = fs::file_size(program_);
        WaitWhileRunning(*session, [&] {
          std::error_code error;
          return fs::file_size(copy_, error) == size;
        });
        break;
      }
      case Moment::kCopyRenamed:
        WaitWhileRunning(*session, [&] { return fs::exists(copy_); });
        WaitWhileRunning(*session, [&] { return !fs::exists(copy_); });
        break;
    }
    session->Signal(SIGKILL);
    return {session->WaitForExit(), delay};
  }

  // The hue state the program starts with; the run quits at its first screen.
  std::string StartingHues() const {
    auto session = Start();
    const std::string hues = HueState(*session);
    session->Send("q");
    EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
    return hues;
  }

  // The program file is one of the two versions, with the program file's
  // mode, and runs with the settings it holds; true when it is `unchanged`.
  bool ExpectOneOfAndRunnable(const Version& unchanged, const Version& changed) const {
    const std::string now = ReadFile(program_);
    const bool isUnchanged = now == unchanged.Bytes;
    EXPECT_TRUE(isUnchanged || now == changed.Bytes) << "the program file is neither version";
    EXPECT_EQ(fs::status(program_).permissions(), fs::status(INKPEEK_BINARY).permissions());
    EXPECT_EQ(StartingHues(), isUnchanged ? unchanged.Hues : changed.Hues);
    return isUnchanged;
  }

  TempDir dir_;
  fs::path program_;
  fs::path copy_;
  std::string text_;
};

TEST_F(WriteBackKillTest, TheProgramFileIsAlwaysTheOldOrTheNewOneWhole) {
  // One run that is not killed gives the other version and the time an exit takes.
  Version current{ReadFile(program_), StartingHues()};
  const RunEnd plain = ToggleAndQuit(Moment::kNever);
  ASSERT_EQ(ExitCode(plain.Status), 0);
  Version other{ReadFile(program_), StartingHues()};
  ASSERT_NE(current.Bytes, other.Bytes);
  ASSERT_EQ(current.Bytes.size(), other.Bytes.size());
  ASSERT_NE(current.Hues, other.Hues);
  EXPECT_FALSE(fs::exists(copy_));
  std::swap(current, other);

  // Each run starts from whichever version the last one left.
  int kills = 0;
  int unchanged = 0;
  int copiesLeft = 0;
  const auto kill = [&](Moment moment, std::chrono::microseconds delay = {}) {
    SCOPED_TRACE("kill " + std::to_string(kills) + " after " + std::to_string(delay.count()) +
                 " us");
    const RunEnd end = ToggleAndQuit(moment, delay);
    ++kills;
    if (ExitCode(end.Status) == 0) {
      EXPECT_FALSE(fs::exists(copy_)) << "an exit left the copy";
    }
    if (fs::exists(copy_)) ++copiesLeft;
    if (ExpectOneOfAndRunnable(current, other)) {
      ++unchanged;
    } else {
      std::swap(current, other);
    }
  };
  // Delays from nothing to half as long again as a whole exit takes.
  constexpr int kSteps = 16;
  for (int step = 0; step <= kSteps; ++step) {
    kill(Moment::kAfterDelay, plain.AfterQuit * step * 3 / (2 * kSteps));
  }
  // Kills at the steps of the write-back itself, each after a write that
  // succeeds, so that no copy is left over from before and that write is
  // seen to remove the one the last kill left.
  const auto succeed = [&] {
    ASSERT_EQ(ExitCode(ToggleAndQuit(Moment::kNever).Status), 0);
    EXPECT_EQ(ReadFile(program_), other.Bytes);
    EXPECT_FALSE(fs::exists(copy_));
    std::swap(current, other);
  };
  for (int round = 0; round < 3; ++round) {
    for (const Moment moment : {Moment::kCopyBegun, Moment::kCopyWritten, Moment::kCopyRenamed}) {
      succeed();
      kill(moment);
    }
  }
  RecordProperty("kills", kills);
  RecordProperty("unchanged", unchanged);
  RecordProperty("copiesLeft", copiesLeft);
  EXPECT_GT(unchanged, 0) << "no kill came before the write";
  EXPECT_LT(unchanged, kills) << "no kill came after the write";

  succeed();
}

// Two runs that quit a few milliseconds apart both save, the one that took
// its Q later last (it once found the file locked by the other and gave up):
// the file holds the whole block of one of them, and mostly the one whose Q
// was sent later. Which of the two took its Q later, the test cannot tell
// for sure: on busy processors one may be woken for its key milliseconds
// after the other. file_replacement_test shows the order held exactly.
TEST_F(WriteBackKillTest, OfTwoRunsQuittingTogetherTheLaterOnesSettingsStay) {
  const std::string original = ReadFile(program_);
  int laterWins = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    const auto apart = std::chrono::milliseconds(attempt % 5);
    SCOPED_TRACE(std::to_string(apart.count()) + " ms apart");
    { std::ofstream(program_, std::ios::binary | std::ios::trunc) << original; }
    auto first = Start();
    auto later = Start();
    first->Send("h");     // hues off
    later->Send("s4\r");  // tabs of 4
    ASSERT_TRUE(first->WaitQuiet());
    ASSERT_TRUE(later->WaitQuiet());
    first->Send("q");
    std::this_thread::sleep_for(apart);
    later->Send("q");
    EXPECT_EQ(ExitCode(first->WaitForExit(10s)), 0);
    EXPECT_EQ(ExitCode(later->WaitForExit(10s)), 0);
    const std::string saved = ReadFile(program_);
    const std::size_t at = SettingsBlockOffset(program_.string(), saved);
    ASSERT_NE(at, std::string::npos);
    const auto block = SettingsBlock::FromBytes(std::span<const std::uint8_t, SettingsBlock::kSize>(
        reinterpret_cast<const std::uint8_t*>(saved.data() + at), SettingsBlock::kSize));
    const bool laterWon = block.TabSize == 4 && block.HueMode == SettingsBlock{}.HueMode;
    const bool firstWon = block.TabSize == 8 && block.HueMode == 0;
    EXPECT_TRUE(laterWon || firstWon)
        << "tabs " << int{block.TabSize} << ", hues " << int{block.HueMode};
    laterWins += laterWon ? 1 : 0;
  }
  RecordProperty("laterWins", laterWins);
}

}  // namespace
}  // namespace inkpeek::testing
