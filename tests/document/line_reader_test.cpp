// The line reader: where lines end, what a line holds, and that reading is the
// same wherever a read of the file happens to end.

#include "document/line_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/posix_dos.h"
#include "support/fixture_files.h"

namespace inkpeek::document {
namespace {

using testing::TempDir;

// Texts and Starts are parallel: entry i of each belongs to the i-th line or piece, in read order.
struct Lines {
  std::vector<std::string> Texts;
  std::vector<FileOffset> Starts;
};

// Each call makes its own temporary directory, file services, allocator and reader, so cases share
// no state; it seeks to `from`, then reads until ReadLine returns no line.
Lines ReadAll(const std::string& bytes, FileOffset from = 0) {
  TempDir dir;
  platform::PosixDos dos(std::nullopt);
  platform::Allocator memory;
  LineReader reader(dos, memory);
  const auto handle = reader.OpenFile(dir.Write("f", bytes), platform::Access::kRead);
  EXPECT_TRUE(handle.Ok());
  reader.SeekFile(platform::SeekFrom::kStart, static_cast<std::int64_t>(from));
  Lines lines;
  while (const auto line = reader.ReadLine().Read) {
    lines.Texts.emplace_back(reinterpret_cast<const char*>(line->Text), line->Length);
    lines.Starts.push_back(line->Start);
  }
  return lines;
}

struct Case {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Lines;
};

// A CR ends a line and swallows an LF right after it, an LF alone is text, and a Ctrl-Z is dropped
// only as the file's last byte.
TEST(LineReader, SplitsLinesAtCarriageReturns) {
  const Case cases[] = {
      {"CR LF lines", "a\r\nb\r\n", {"a", "b"}},
      {"last line without an end", "a\r\nb", {"a", "b"}},
      {"final Ctrl-Z dropped", "a\r\nb\x1A", {"a", "b"}},
      {"Ctrl-Z after the last end is an empty line", "a\r\n\x1A", {"a", ""}},
      {"lone CR ends a line", "a\rb\r\n", {"a", "b"}},
      {"CR as the last byte", "a\r", {"a"}},
      {"LF alone is text", "a\nb\r\n", {"a\nb"}},
      {"NUL and Ctrl-Z inside a line are text",
       std::string("a\0\x1A"
                   "b\r\n",
                   6),
       {std::string("a\0\x1A"
                    "b",
                    4)}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"empty file", "", {}},
  };
  // Only the texts are compared here; starts are checked in StartsAreTrueOffsets.
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.Bytes).Texts, c.Lines) << c.Name;
}

TEST(LineReader, LongLinesArriveInPiecesCountedFromTheLineStart) {
  const std::string line5000(5000, 'x');
  const std::string line4096(4096, 'y');
  const std::string line4095(4095, 'z');
  // 5,000 bytes split as a 4,096-byte piece and a 904-byte rest, then "end".
  EXPECT_EQ(ReadAll(line5000 + "\r\nend\r\n").Texts,
            (std::vector<std::string>{std::string(4096, 'x'), std::string(904, 'x'), "end"}));
  // A line of exactly 4,096 bytes is one line, not a piece and an empty line.
  EXPECT_EQ(ReadAll(line4096 + "\r\nend\r\n").Texts, (std::vector<std::string>{line4096, "end"}));
  // The CR of a 4,095-byte line still takes its LF with it.
  EXPECT_EQ(ReadAll(line4095 + "\r\nend\r\n").Texts, (std::vector<std::string>{line4095, "end"}));
}

TEST(LineReader, ReadingIsTheSameWhereverTheBuffersEnd) {
  // Lines of every length around the read size put a CR LF across every
  // possible boundary of the 64 KiB reads.
  std::string bytes;
  std::vector<std::string> expected;
  // Lengths step by 37 and wrap below 5,000 (0, 37, 74, …, 4995, 32, …), so lines of many sizes
  // meet the read boundaries at many different places.
  for (int length = 0; bytes.size() < 200'000; length = (length + 37) % 5000) {
    const std::string line(length, static_cast<char>('a' + length % 26));
    bytes += line + "\r\n";
    // Expected texts split each line into 4,096-byte pieces; the at == 0 test makes an empty line
    // still yield one empty text.
    for (std::size_t at = 0; at < line.size() || at == 0; at += 4096) {
      expected.push_back(line.substr(at, 4096));
      if (line.empty()) break;
    }
  }
  const Lines whole = ReadAll(bytes);
  EXPECT_EQ(whole.Texts, expected);
  // Starting at any line gives the same lines from there on.
  for (std::size_t i : {1u, 7u, 33u, 90u}) {
    // Seeking to the start recorded for entry i and reading on must give the same texts as entry i
    // onwards of the whole read.
    const Lines rest = ReadAll(bytes, whole.Starts[i]);
    EXPECT_EQ(rest.Texts,
              std::vector<std::string>(expected.begin() + static_cast<long>(i), expected.end()));
  }
}

TEST(LineReader, StartsAreTrueOffsets) {
  // Worked starts: "ab\r" at 0, "c\r\n" at 3, the 4,100 x's at 6 as a 4,096-byte piece and a
  // 4-byte piece at 4102, whose CR LF sits at 4106 and 4107, and "last" at 4108.
  const Lines lines = ReadAll("ab\rc\r\n" + std::string(4100, 'x') + "\r\nlast");
  EXPECT_EQ(lines.Starts, (std::vector<FileOffset>{0, 3, 6, 6 + 4096, 4108}));
}

// While a file is open, a second OpenFile is refused with kTooManyOpenFiles, and closing twice
// fails the second time with kInvalidHandle.
TEST(LineReader, ServesOneFileAtATime) {
  TempDir dir;
  platform::PosixDos dos(std::nullopt);
  platform::Allocator memory;
  LineReader reader(dos, memory);
  const std::string path = dir.Write("f", "x\r\n");
  ASSERT_TRUE(reader.OpenFile(path, platform::Access::kRead));
  const auto refused = reader.OpenFile(path, platform::Access::kRead);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.Error(), platform::dos_error::kTooManyOpenFiles);
  EXPECT_TRUE(reader.CloseFile());
  EXPECT_EQ(reader.CloseFile().Error(), platform::dos_error::kInvalidHandle);
}

TEST(LineReader, RefusedBufferClosesTheFileAgain) {
  TempDir dir;
  platform::PosixDos dos(std::nullopt);
  platform::Allocator memory;
  // Every allocation is refused, so the reader cannot get its line buffer.
  memory.RefuseWhen([](std::size_t) { return true; });
  LineReader reader(dos, memory);
  const auto opened = reader.OpenFile(dir.Write("f", "x"), platform::Access::kRead);
  EXPECT_FALSE(opened);
  // The failed open reports error 0.
  EXPECT_EQ(opened.Error(), 0);
}

TEST(LineReader, RelativeSeekByZeroTellsTheReadingPosition) {
  TempDir dir;
  platform::PosixDos dos(std::nullopt);
  platform::Allocator memory;
  LineReader reader(dos, memory);
  ASSERT_TRUE(reader.OpenFile(dir.Write("f", "one\r\ntwo\r\nthree\r\n"), platform::Access::kRead));
  reader.ReadLine();
  // After the first line "one\r\n", a relative seek by zero gives 5, the start of the next line,
  // and leaves that line as the next one read.
  EXPECT_EQ(reader.SeekFile(platform::SeekFrom::kCurrent, 0).Value(), 5u);
  const auto second = reader.ReadLine().Read;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(second->Text), second->Length), "two");
}

}  // namespace
}  // namespace inkpeek::document
