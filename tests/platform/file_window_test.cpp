// Mapped windows of a file's bytes where they lie: the same bytes as a read, cut at the
// file's end, and a file that shrinks while a window is scanned ends the scan
// with a failure instead of killing the program with SIGBUS, on this thread or
// on the one beside it.

#include "platform/file_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/fixture_files.h"

namespace inkpeek::platform {
namespace {

struct Seen {
  std::string Bytes;
};

void Copy(std::span<const std::uint8_t> bytes, void* context) {
  static_cast<Seen*>(context)->Bytes.assign(reinterpret_cast<const char*>(bytes.data()),
                                            bytes.size());
}

std::string Pattern(std::size_t size) {
  std::string bytes(size, ' ');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

class FileWindowTest : public ::testing::Test {
 protected:
  int Open(const std::string& bytes) {
    fd_ = ::open(dir_.Write("f", bytes).c_str(), O_RDONLY);
    EXPECT_GE(fd_, 0);
    return fd_;
  }
  ~FileWindowTest() override {
    if (fd_ >= 0) ::close(fd_);
  }

  testing::TempDir dir_;
  int fd_ = -1;
};

TEST_F(FileWindowTest, HoldsTheFilesBytesCutAtItsEnd) {
  const std::string bytes = Pattern(3 * 4096 + 100);
  const int fd = Open(bytes);
  const struct {
    std::uint64_t Offset;
    std::size_t length;
  } cases[] = {{0, 10}, {1, 4096}, {4095, 2}, {5000, 1 << 20}, {bytes.size() - 1, 5}};
  for (const auto& c : cases) {
    Seen seen;
    ASSERT_TRUE(ScanFileWindow(fd, c.Offset, c.length, Copy, &seen)) << c.Offset;
    EXPECT_EQ(seen.Bytes, bytes.substr(c.Offset, c.length)) << c.Offset;
  }
  Seen seen;
  EXPECT_FALSE(ScanFileWindow(fd, bytes.size(), 10, Copy, &seen));
}

struct Shrinking {
  int Fd;
  std::uint64_t Total = 0;
};

// Reads every byte of the window.
void Touch(std::span<const std::uint8_t> bytes, void* context) {
  for (std::uint8_t byte : bytes) static_cast<Shrinking*>(context)->Total += byte;
}

// Cuts the file to one page, then reads every byte of the window.
void ShrinkThenTouch(std::span<const std::uint8_t> bytes, void* context) {
  ASSERT_EQ(::ftruncate(static_cast<Shrinking*>(context)->Fd, 4096), 0);
  Touch(bytes, context);
}

TEST_F(FileWindowTest, AFileThatShrinksDuringTheScanFailsTheWindow) {
  const std::string bytes = Pattern(64 * 4096);
  const std::string path = dir_.Write("f", bytes);
  const int reader = ::open(path.c_str(), O_RDONLY);
  const int writer = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(reader, 0);
  ASSERT_GE(writer, 0);
  Shrinking shrinking{writer};
  EXPECT_FALSE(ScanFileWindow(reader, 0, bytes.size(), ShrinkThenTouch, &shrinking));
  // The next window sees the file as it is now.
  Seen seen;
  EXPECT_TRUE(ScanFileWindow(reader, 0, bytes.size(), Copy, &seen));
  EXPECT_EQ(seen.Bytes, bytes.substr(0, 4096));
  ::close(reader);
  ::close(writer);
}

// What the two scans of a window in two found, each in its own half.
template <typename Found>
struct Twice {
  Found Here;
  Found Beside;
};

// `scan`, given the half `part` of the Twice it is handed.
template <typename Found, Found Twice<Found>::*Part, WindowScan Scan>
void OnPart(std::span<const std::uint8_t> bytes, void* context) {
  Scan(bytes, &(static_cast<Twice<Found>*>(context)->*Part));
}

TEST_F(FileWindowTest, BothScansOfAWindowInTwoSeeTheSameBytes) {
  const std::string bytes = Pattern(5 * 4096 + 7);
  const int fd = Open(bytes);
  constexpr WindowScan kCopyHere = OnPart<Seen, &Twice<Seen>::Here, Copy>;
  constexpr WindowScan kCopyBeside = OnPart<Seen, &Twice<Seen>::Beside, Copy>;
  Twice<Seen> seen;
  ASSERT_TRUE(ScanFileWindowInTwo(fd, 4000, 1 << 20, kCopyHere, kCopyBeside, &seen));
  EXPECT_EQ(seen.Here.Bytes, bytes.substr(4000));
  EXPECT_EQ(seen.Beside.Bytes, bytes.substr(4000));
  EXPECT_FALSE(ScanFileWindowInTwo(fd, bytes.size(), 10, kCopyHere, kCopyBeside, &seen));
}

TEST_F(FileWindowTest, AFileThatShrinksDuringEitherScanOfAWindowInTwoFailsIt) {
  const std::string bytes = Pattern(64 * 4096);
  const struct {
    WindowScan Here;
    WindowScan Beside;
  } shrinkers[] = {{OnPart<Shrinking, &Twice<Shrinking>::Here, ShrinkThenTouch>,
                    OnPart<Shrinking, &Twice<Shrinking>::Beside, Touch>},
                   {OnPart<Shrinking, &Twice<Shrinking>::Here, Touch>,
                    OnPart<Shrinking, &Twice<Shrinking>::Beside, ShrinkThenTouch>}};
  for (const auto& shrinker : shrinkers) {
    const std::string path = dir_.Write("f", bytes);
    const int reader = ::open(path.c_str(), O_RDONLY);
    const int writer = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(reader, 0);
    ASSERT_GE(writer, 0);
    Twice<Shrinking> shrinking{{writer}, {writer}};
    EXPECT_FALSE(
        ScanFileWindowInTwo(reader, 0, bytes.size(), shrinker.Here, shrinker.Beside, &shrinking));
    ::close(reader);
    ::close(writer);
  }
}

}  // namespace
}  // namespace inkpeek::platform
