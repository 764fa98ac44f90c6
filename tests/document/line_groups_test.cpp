// Passing over lines in groups without handing them out: the same lines, the
// same ends and the same offsets as reading them one by one, whatever the bytes,
// and whether a mapped window is passed whole or in two parts, side by side or one
// after the other.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document/viewed_file.h"
#include "platform/posix_dos.h"
#include "support/fixture_files.h"
#include "support/forwarding_files.h"

namespace inkpeek::document {
namespace {

using testing::TempDir;

struct LineRead {
  std::string Text;
  FileOffset Next;
};

struct PassingWay {
  const char* Name;
  WindowSizes Sizes;
  bool OneProcessor;              // the two parts of a window are scanned one after the other
  bool RoomForLineStarts = true;  // else windows are passed whole
};

void PrintTo(const PassingWay& way, std::ostream* out) {
  *out << way.Name;
}

// The real file services, or those of a machine with one processor; they
// count the windows passed in two parts.
class CountingDos final : public testing::ForwardingFiles {
 public:
  CountingDos(platform::FileServices& real, bool oneProcessor)
      : ForwardingFiles(real), oneProcessor_(oneProcessor) {}
  bool ScanWindowInTwo(platform::DosHandle handle, FileOffset offset, std::size_t length,
                       platform::WindowScan scan, platform::WindowScan beside,
                       void* context) override {
    ++WindowsInTwo;
    ++Windows;
    return oneProcessor_
               ? FileServices::ScanWindowInTwo(handle, offset, length, scan, beside, context)
               : Real().ScanWindowInTwo(handle, offset, length, scan, beside, context);
  }
  bool ScanWindow(platform::DosHandle handle, FileOffset offset, std::size_t length,
                  platform::WindowScan scan, void* context) override {
    ++Windows;
    return Real().ScanWindow(handle, offset, length, scan, context);
  }
  int WindowsInTwo = 0;
  int Windows = 0;

 private:
  bool oneProcessor_;
};

// Windows small enough that the test files take many, most of them in two parts.
constexpr WindowSizes kSmallWindows{.Window = 6000, .InTwoPartsFrom = 300};

// Windows of a few lines each, every one in two parts: the groups asked for
// often end in the first part, or between where its fast scan stops and the
// second part.
constexpr WindowSizes kTinyWindows{.Window = 256, .InTwoPartsFrom = 1};

class LineGroupsTest : public ::testing::TestWithParam<PassingWay> {
 protected:
  platform::DosHandle Open(const std::string& bytes) {
    const auto handle = files_.OpenFile(dir_.Write("f", bytes), platform::Access::kRead);
    EXPECT_TRUE(handle.Ok());
    return handle.Value();
  }

  std::vector<LineRead> ReadAll(const std::string& bytes) {
    Open(bytes);
    std::vector<LineRead> lines;
    while (const auto line = files_.NextLine()) {
      lines.push_back(
          {std::string(reinterpret_cast<const char*>(line->Text), line->Length), line->Next});
    }
    files_.CloseFile();
    return lines;
  }

  // Passes over up to `capacity` groups of `groupSize` lines, reads one line,
  // and so on to the end, checking every group end and line against the lines
  // read one by one.
  void ExpectSameAsReading(const std::string& bytes, std::uint64_t groupSize, std::size_t capacity,
                           const std::string& name) {
    const std::vector<LineRead> expected = ReadAll(bytes);
    Open(bytes);
    std::vector<FileOffset> ends(capacity);
    std::size_t at = 0;  // lines passed or read so far
    for (;;) {
      const PassResult passed = files_.PassLineGroups(groupSize, ends);
      for (std::size_t group = 0; group < passed.Groups; ++group) {
        at += groupSize;
        ASSERT_LE(at, expected.size()) << name;
        EXPECT_EQ(ends[group], expected[at - 1].Next) << name << " group ending at line " << at;
      }
      at += passed.Lines;
      ASSERT_LE(at, expected.size()) << name;
      if (passed.Groups < capacity) {
        EXPECT_EQ(at, expected.size()) << name << ": stopped early";
      }
      EXPECT_EQ(passed.Next, at == 0 ? 0 : expected[at - 1].Next) << name << " at line " << at;
      const auto line = files_.NextLine();
      if (at == expected.size()) {
        EXPECT_FALSE(line) << name;
        break;
      }
      ASSERT_TRUE(line) << name << " at line " << at;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(line->Text), line->Length),
                expected[at].Text)
          << name << ", groups of " << groupSize << ", line " << at;
      ++at;
    }
    EXPECT_EQ(files_.LinesRead(), expected.size()) << name;
    files_.CloseFile();
  }

  TempDir dir_;
  platform::PosixDos posix_{std::nullopt};
  CountingDos dos_{posix_, GetParam().OneProcessor};
  platform::Allocator memory_ = MemoryFor(GetParam());
  ViewedFile files_{dos_, memory_, GetParam().Sizes};

 private:
  // The line buffer's block has an odd size; line starts take 4 bytes each.
  static platform::Allocator MemoryFor(const PassingWay& way) {
    platform::Allocator memory;
    // Line starts come in blocks of 4-byte entries; the line buffer is no such block.
    if (!way.RoomForLineStarts)
      memory.RefuseWhen(
          [](std::size_t bytes) { return bytes % 4 == 0 && bytes != kLineBufferSize; });
    return memory;
  }
};

INSTANTIATE_TEST_SUITE_P(
    , LineGroupsTest,
    ::testing::Values(PassingWay{"WholeWindows", {}, false},
                      PassingWay{"SmallWindowsSideBySide", kSmallWindows, false},
                      PassingWay{"SmallWindowsOneAfterTheOther", kSmallWindows, true},
                      PassingWay{"SmallWindowsWithoutRoomForLineStarts", kSmallWindows, false,
                                 false},
                      PassingWay{"TinyWindowsAllInTwo", kTinyWindows, false}),
    [](const auto& info) { return std::string(info.param.Name); });

std::string Repeated(const std::string& text, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += text;
  return bytes;
}

// Lines of every length from 0 to 150, so that CRs and their LFs fall on every
// byte of a 64-byte block and across every block boundary.
std::string EveryShortLength(const std::string& end) {
  std::string bytes;
  for (int length = 0; length <= 150; ++length) {
    bytes += std::string(length, static_cast<char>('a' + length % 26)) + end;
  }
  return bytes;
}

// `lines` again and again, to well past the first 64 KiB read, which is passed
// in the buffer: the rest goes by windows.
std::string PastTheFirstRead(const std::string& lines) {
  std::string bytes;
  while (bytes.size() < 200'000) bytes += lines;
  return bytes;
}

// Lines around the read size and the piece size, so that a line end lies
// across every kind of boundary of the 64 KiB reads.
std::string AroundTheReadSize(const std::string& end = "\r\n") {
  std::string bytes;
  for (int length = 0; bytes.size() < 200'000; length = (length + 37) % 5000) {
    bytes += std::string(length, static_cast<char>('a' + length % 26)) + end;
  }
  return bytes;
}

// Lines one byte longer than a piece after a one-byte line end, at every
// place in a 64-byte block: each must arrive as a piece and a one-byte line.
std::string PiecesAfterOneByteEnds(const std::string& end = "\r") {
  std::string bytes;
  for (int shift = 0; shift < 70; ++shift) {
    bytes +=
        std::string(shift, 'a') + end + std::string(4097, 'b') + end + std::string(4097, 'c') + end;
  }
  return bytes;
}

// A CR as the last byte of the first 64 KiB read, its LF the first of the
// next (or an LF as that last byte), with the lines before it filling whole
// 64-byte blocks.
std::string EndAcrossTheFirstRead(const std::string& end = "\r\n") {
  std::string bytes;
  while (bytes.size() < 65'536 - 64) bytes += std::string(64 - end.size(), 'a') + end;
  return bytes + std::string(63, 'b') + end + "next" + end;
}

TEST_P(LineGroupsTest, SameAsReadingOneByOne) {
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"empty file", ""},
      {"CR LF lines", EveryShortLength("\r\n")},
      {"lone CRs", EveryShortLength("\r")},
      {"LFs are text", EveryShortLength("\n") + "end\r\n"},
      {"lone CRs before LF-led lines", "a\r\nb\r\r\nc\r\n\r\r\r\n"},
      {"CR LF lines past the first read", PastTheFirstRead(EveryShortLength("\r\n"))},
      {"lone CRs past the first read", PastTheFirstRead(EveryShortLength("\r"))},
      {"mixed ends past the first read",
       PastTheFirstRead("a\r\nb\r\r\nc\r\n\r\r\r\n" + EveryShortLength("\n") + "\r\n")},
      {"around the read size", AroundTheReadSize()},
      {"pieces after lone CRs", PiecesAfterOneByteEnds()},
      {"CR LF across the first read", EndAcrossTheFirstRead()},
      {"pieces and lines of 4,096 bytes",
       std::string(4095, 'w') + "\r\n" + std::string(4096, 'x') + "\r\n" + std::string(4097, 'y') +
           "\r\n" + std::string(9000, 'z') + "\r" + EveryShortLength("\r\n")},
      {"a piece, then an LF starting the next one",
       std::string(4096, 'p') + "\n" + std::string(5000, 'q') + "\r\nend\r\n"},
      {"last line without an end", EveryShortLength("\r\n") + std::string(100, 'e')},
      {"final Ctrl-Z", EveryShortLength("\r\n") + "last\x1A"},
      {"Ctrl-Z after the last end", EveryShortLength("\r\n") + "\x1A"},
      {"Ctrl-Z inside lines is text", std::string(70, '\x1A') + "\r\n" + std::string(70, '\x1A')},
      // Lines far shorter than those before them: more line starts in a window
      // than were expected.
      {"lone CRs after long lines", AroundTheReadSize() + std::string(30'000, '\r')},
      {"lines after lone CRs",
       std::string(70'000, '\r') + PastTheFirstRead(EveryShortLength("\r\n"))},
      // Unix text: the same kinds of file with lines that end at LF.
      {"LF lines", EveryShortLength("\n")},
      {"LF lines past the first read", PastTheFirstRead(EveryShortLength("\n"))},
      {"LF lines around the read size", AroundTheReadSize("\n")},
      {"pieces after LFs", PiecesAfterOneByteEnds("\n")},
      {"LF as the last byte of the first read", EndAcrossTheFirstRead("\n")},
      {"LF lines: pieces and lines of 4,096 bytes",
       std::string(4095, 'w') + "\n" + std::string(4096, 'x') + "\n" + std::string(4097, 'y') +
           "\n" + std::string(9000, 'z') + "\n" + EveryShortLength("\n")},
      {"LF lines, the last without an end", EveryShortLength("\n") + std::string(100, 'e')},
      {"LF lines, final Ctrl-Z", EveryShortLength("\n") + "last\x1A"},
      {"long lines past the first read",
       PastTheFirstRead(std::string(5000, 'l') + "\r\n" + std::string(4097, 'm') + "\r" +
                        std::string(12'289, 'n') + "\r\n" + EveryShortLength("\r\n"))},
      {"LF lines: long lines past the first read",
       PastTheFirstRead(std::string(5000, 'l') + "\n" + std::string(4097, 'm') + "\n" +
                        std::string(12'289, 'n') + "\n" + EveryShortLength("\n"))},
      {"LF lines, a CR past the first 64 KiB is text",
       AroundTheReadSize("\n") + "a\rb\r\n" + EveryShortLength("\r\n")},
      {"LF lines: 4,096 bytes before a CR LF are one line",
       PastTheFirstRead(std::string(4096, 'u') + "\r\n" + std::string(4097, 'v') + "\r\n" +
                        EveryShortLength("\n"))},
      // UTF-8 text: a long line's pieces end between characters.
      {"UTF-8: long lines of two- and three-byte characters past the first read",
       PastTheFirstRead("a" + Repeated("\xC3\xA9", 3000) + "\r\n" + Repeated("\xE2\x94\x80", 2000) +
                        "\r\nab" + Repeated("\xF0\x9F\x98\x80", 1500) + "\r\n" +
                        EveryShortLength("\r\n"))},
      {"UTF-8 LF lines: long lines past the first read",
       PastTheFirstRead("ab" + Repeated("\xE2\x94\x80", 2000) + "\n" + Repeated("\xC3\xA9", 5000) +
                        "\n" + EveryShortLength("\n"))},
  };
  const struct {
    std::uint64_t GroupSize;
    std::size_t Capacity;
  } groupings[] = {{1, 1}, {1, 100}, {2, 3}, {23, 1}, {23, 256}, {64, 2}, {65, 4}, {1000, 1}};
  for (const auto& c : cases) {
    for (const auto& g : groupings) ExpectSameAsReading(c.Bytes, g.GroupSize, g.Capacity, c.Name);
  }
  if (GetParam().Sizes.Window != WindowSizes{}.Window) {
    if (GetParam().RoomForLineStarts) {
      EXPECT_GT(dos_.WindowsInTwo, 100);
    } else {
      EXPECT_EQ(dos_.WindowsInTwo, 0);
    }
  }
}

// Lines longer than a piece are passed in the window like short ones: a window
// takes in a whole stretch of the file whatever its lines' lengths (windows of
// the program's own size, side by side).
TEST(LineGroups, LongLinesTakeNoMoreWindowsThanShortOnes) {
  TempDir dir;
  platform::PosixDos posix{std::nullopt};
  CountingDos dos{posix, false};
  platform::Allocator memory;
  ViewedFile files{dos, memory};
  const auto windowsFor = [&](std::size_t length) {
    std::string bytes;
    while (bytes.size() < 6'000'000) bytes += std::string(length, 'x') + "\r\n";
    const auto handle = files.OpenFile(dir.Write("f", bytes), platform::Access::kRead);
    EXPECT_TRUE(handle.Ok());
    std::vector<FileOffset> ends(1 << 20);
    const int before = dos.Windows;
    const PassResult passed = files.PassLineGroups(23, ends);
    EXPECT_EQ(passed.Next, bytes.size()) << length;
    files.CloseFile();
    return dos.Windows - before;
  };
  const int shortLines = windowsFor(70);
  for (const std::size_t length : {4000, 4100, 100'000}) {
    EXPECT_LE(windowsFor(length), shortLines) << length << "-byte lines";
  }
}

TEST_P(LineGroupsTest, OneGroupCanHoldTheWholeFile) {
  const std::string bytes = AroundTheReadSize() + "tail";
  const std::size_t lines = ReadAll(bytes).size();
  Open(bytes);
  FileOffset end = 0;
  const PassResult passed = files_.PassLineGroups(UINT64_MAX, {&end, 1});
  EXPECT_EQ(passed.Groups, 0u);
  EXPECT_EQ(passed.Lines, lines);
  EXPECT_EQ(passed.Next, bytes.size());
  EXPECT_EQ(files_.PassLineGroups(5, {&end, 1}).Lines, 0u);
}

}  // namespace
}  // namespace inkpeek::document
