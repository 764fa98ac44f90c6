// Lines that end at LF in Unix text and at CR in DOS text: how a file's rule
// is decided, and that the line reader and the page index's pass over line
// groups read every kind of file by its rule, with true offsets.

#include "document/line_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/viewed_file.h"
#include "platform/posix_dos.h"
#include "support/fixture_files.h"

namespace inkpeek::document {
namespace {

using testing::TempDir;

LineEnds Decided(const std::string& head) {
  return DecideLineEnds({reinterpret_cast<const std::uint8_t*>(head.data()), head.size()});
}

TEST(LineEnds, DecidedByTheFirst64KiB) {
  const std::string filler(kLineEndsSample - 1, 'x');
  const struct {
    const char* Name;
    std::string Head;
    LineEnds Ends;
  } cases[] = {
      {"empty", "", LineEnds::kDos},
      {"no line end at all", "text", LineEnds::kDos},
      {"LFs only", "a\nb\n", LineEnds::kUnix},
      {"an LF as the first byte", "\n", LineEnds::kUnix},
      {"CR LF", "a\r\nb\r\n", LineEnds::kDos},
      {"lone CRs", "a\rb\r", LineEnds::kDos},
      {"LFs and progress CRs", "get 10%\rget 99%\nb\nc\r", LineEnds::kUnix},
      {"as many lone LFs as CR LF pairs", "a\nb\r\n", LineEnds::kDos},
      {"more CR LF pairs than lone LFs", "a\r\nb\r\nc\n", LineEnds::kDos},
      {"CR LF pairs only past the sample", "a\n" + filler + "\r\n\r\n", LineEnds::kUnix},
      {"an LF only past the sample", filler + "x\n", LineEnds::kDos},
  };
  for (const auto& c : cases) EXPECT_EQ(Decided(c.Head), c.Ends) << c.Name;
}

struct ExpectedLine {
  std::string Text;
  FileOffset Next;
};

struct Case {
  const char* Name;
  std::string Bytes;
  LineEnds Ends;
  std::vector<ExpectedLine> Lines;
};

// A Unix text file whose first CR LF comes after the first 64 KiB: the CR
// belongs to the end of a long line, whose 16 pieces end with it.
Case CarriageReturnPastTheSample() {
  Case c{"LF only, a CR LF past the first 64 KiB",
         "a\n" + std::string(kLineEndsSample, 'p') + "\r\nq\n",
         LineEnds::kUnix,
         {{"a", 2}}};
  for (FileOffset next = 2 + kMaxLinePiece; next < 2 + kLineEndsSample; next += kMaxLinePiece) {
    c.Lines.push_back({std::string(kMaxLinePiece, 'p'), next});
  }
  c.Lines.push_back({std::string(kMaxLinePiece, 'p'), 4 + kLineEndsSample});
  c.Lines.push_back({"q", 6 + kLineEndsSample});
  return c;
}

std::vector<Case> LineEndCases() {
  const std::string y(5000, 'y');
  return {
      {"LF only", "a\nbb\n\nc", LineEnds::kUnix, {{"a", 2}, {"bb", 5}, {"", 6}, {"c", 7}}},
      {"CR LF", "a\r\nbb\r\n\r\nc\r\n", LineEnds::kDos, {{"a", 3}, {"bb", 7}, {"", 9}, {"c", 12}}},
      // More CR LF pairs keep the DOS rule: a lone LF is a character of its line.
      {"mixed, mostly CR LF", "a\nb\r\nc\r\n", LineEnds::kDos, {{"a\nb", 5}, {"c", 8}}},
      // Mostly LFs: a CR before an LF belongs to the end, any other is a character.
      {"mixed, mostly LF",
       "get 10%\rget 99%\nnext\r\nmore\n\n",
       LineEnds::kUnix,
       {{"get 10%\rget 99%", 16}, {"next", 22}, {"more", 27}, {"", 28}}},
      {"LF only, 4,097 bytes before an LF",
       "x\n" + std::string(4097, 'y') + "\n",
       LineEnds::kUnix,
       {{"x", 2}, {std::string(4096, 'y'), 4098}, {"y", 4100}}},
      {"LF only, a 5,000-byte line and a final Ctrl-Z",
       "x\n" + y + "\nend\x1A",
       LineEnds::kUnix,
       {{"x", 2}, {y.substr(0, 4096), 4098}, {y.substr(4096), 5003}, {"end", 5007}}},
      CarriageReturnPastTheSample(),
  };
}

class LineEndsFileTest : public ::testing::Test {
 protected:
  platform::DosHandle Open(const std::string& bytes) {
    const auto handle = files_.OpenFile(dir_.Write("f", bytes), platform::Access::kRead);
    EXPECT_TRUE(handle.Ok());
    return handle.Value();
  }

  TempDir dir_;
  platform::PosixDos dos_{std::nullopt};
  platform::Allocator memory_;
  ViewedFile files_{dos_, memory_};
};

TEST_F(LineEndsFileTest, TheLineReaderFollowsTheFilesRule) {
  for (const Case& c : LineEndCases()) {
    Open(c.Bytes);
    EXPECT_EQ(files_.Ends(), c.Ends) << c.Name;
    FileOffset start = 0;
    for (const ExpectedLine& expected : c.Lines) {
      const auto line = files_.NextLine();
      ASSERT_TRUE(line) << c.Name;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(line->Text), line->Length), expected.Text)
          << c.Name;
      EXPECT_EQ(line->Start, start) << c.Name;
      EXPECT_EQ(line->Next, expected.Next) << c.Name;
      start = line->Next;
    }
    EXPECT_FALSE(files_.NextLine()) << c.Name;
    files_.CloseFile();
  }
}

TEST_F(LineEndsFileTest, TheIndexPassEndsGroupsWhereTheReaderEndsLines) {
  for (const Case& c : LineEndCases()) {
    for (const std::uint64_t groupSize : {1u, 2u}) {
      Open(c.Bytes);
      std::vector<FileOffset> ends(c.Lines.size());
      const PassResult passed = files_.PassLineGroups(groupSize, ends);
      ASSERT_EQ(passed.Groups, c.Lines.size() / groupSize) << c.Name;
      for (std::size_t group = 0; group < passed.Groups; ++group) {
        EXPECT_EQ(ends[group], c.Lines[(group + 1) * groupSize - 1].Next) << c.Name;
      }
      EXPECT_EQ(passed.Lines, c.Lines.size() % groupSize) << c.Name;
      EXPECT_EQ(passed.Next, c.Lines.back().Next) << c.Name;
      files_.CloseFile();
    }
  }
}

TEST_F(LineEndsFileTest, DecidedAgainFromTheFileAsItIsNow) {
  const std::string path = dir_.Write("f", "a\nb\n");
  EXPECT_TRUE(files_.OpenFile(path, platform::Access::kRead));
  EXPECT_EQ(files_.Ends(), LineEnds::kUnix);
  dir_.Write("f", "a\r\nb\r\n");  // the same file rewritten in place
  EXPECT_EQ(files_.Ends(), LineEnds::kUnix);
  files_.DecideLineEnds();
  EXPECT_EQ(files_.Ends(), LineEnds::kDos);
  const auto line = files_.NextLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Start, 0u);
  EXPECT_EQ(line->Next, 3u);
}

}  // namespace
}  // namespace inkpeek::document
