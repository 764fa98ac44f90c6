// Which files are read as UTF-8, and how the line reader cuts a long line of
// UTF-8 text into pieces without cutting a character.

#include "document/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/line_ends.h"
#include "document/viewed_file.h"
#include "platform/posix_dos.h"
#include "support/fixture_files.h"

namespace inkpeek::document {
namespace {

using testing::TempDir;

// Views the string's bytes as unsigned without copying, so the span is valid only while the string
// lives; each case's Head outlives its call.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(TextEncoding, DecidedByTheFirst64KiB) {
  // Sized so that the two-byte é plus the filler fill kLineEndsSample - 1 bytes: the next byte is
  // the sample's last, and any after it lie past the sample.
  const std::string filler(kLineEndsSample - 3, 'x');
  const struct {
    const char* Name;
    std::string Head;
    TextEncoding Encoding;
  } cases[] = {
      {"empty", "", TextEncoding::kCodePage},
      {"ASCII only", "plain text\r\n", TextEncoding::kCodePage},
      {"UTF-8 letters",
       "caf\xC3\xA9 Gr\xC3\xB6\xC3\x9F"
       "e\n",
       TextEncoding::kUtf8},
      {"box drawing converted", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\r\n", TextEncoding::kUtf8},
      {"an emoji", "ok \xF0\x9F\x98\x80\n", TextEncoding::kUtf8},
      {"code page 437", "caf\x82 \xDA\xC4\xBF\r\n", TextEncoding::kCodePage},
      {"a byte-order mark", "\xEF\xBB\xBFplain", TextEncoding::kUtf8},
      {"a byte-order mark before invalid bytes", "\xEF\xBB\xBF\x82", TextEncoding::kUtf8},
      {"an overlong slash", "\xC3\xA9\xC0\xAF", TextEncoding::kCodePage},
      {"a surrogate", "\xC3\xA9\xED\xA0\x80", TextEncoding::kCodePage},
      {"a stray continuation byte", "\xC3\xA9\x80", TextEncoding::kCodePage},
      {"cut by the sample's end", "\xC3\xA9" + filler + "\xE2\x94", TextEncoding::kUtf8},
      {"cut by the sample's end, more after it", "\xC3\xA9" + filler + "\xE2\x94\x80",
       TextEncoding::kUtf8},
      {"cut by the file's end", "\xC3\xA9 \xE2\x94", TextEncoding::kCodePage},
      {"invalid only past the sample", "\xC3\xA9" + filler + "x\x82", TextEncoding::kUtf8},
  };
  // The cases show that pure ASCII stays code page, a byte-order mark decides UTF-8 even before
  // invalid bytes, and a cut-off character is forgiven only when the sample's end cuts it, not the
  // file's end.
  for (const auto& c : cases) {
    EXPECT_EQ(DecideTextEncoding(Bytes(c.Head)), c.Encoding) << c.Name;
  }
}

TEST(TextEncoding, APieceEndsBeforeACharacterThatWouldCrossItsEnd) {
  const struct {
    const char* Name;
    std::string Text;
    std::size_t Piece;
  } cases[] = {
      {"ASCII", "abcdefgh", 4},
      {"a character ending at the end", "ab\xC3\xA9xyz", 4},
      {"a two-byte character across", "abc\xC3\xA9xy", 3},
      {"a four-byte character across", "a\xF0\x9F\x98\x80xyz", 1},
      {"invalid bytes across", "abc\x82\x82xy", 4},
  };
  // With a limit of 4, "abc\xC3\xA9xy" gives 3 because é would take bytes 3 and 4, while invalid
  // bytes are not held back and give the full 4.
  for (const auto& c : cases) {
    const auto bytes = Bytes(c.Text);
    EXPECT_EQ(WholeCharacterPiece(bytes.data(), bytes.size(), 4), c.Piece) << c.Name;
  }
}

class TextEncodingFileTest : public ::testing::Test {
 protected:
  platform::DosHandle Open(const std::string& bytes) {
    const auto handle = files_.OpenFile(dir_.Write("f", bytes), platform::Access::kRead);
    EXPECT_TRUE(handle.Ok());
    return handle.Value();
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    while (const auto line = files_.NextLine()) {
      lines.emplace_back(reinterpret_cast<const char*>(line->Text), line->Length);
    }
    return lines;
  }

  TempDir dir_;
  platform::PosixDos dos_{std::nullopt};
  platform::Allocator memory_;
  // Declared after dos_ and memory_, which it is built from, since members are constructed in
  // declaration order.
  ViewedFile files_{dos_, memory_};
};

TEST_F(TextEncodingFileTest, PiecesOfALongUtf8LineHoldWholeCharacters) {
  std::string accents;
  for (int i = 0; i < 2048; ++i) accents += "\xC3\xA9";
  for (const char* end : {"\r\n", "\n"}) {
    Open("x" + accents + end + "next" + end);
    EXPECT_EQ(files_.Encoding(), TextEncoding::kUtf8);
    // The line is 4097 bytes: "x" and 2047 é make 4095, and the next é would take bytes 4095 and
    // 4096 and cross a 4096-byte piece, so it starts a piece of its own; both line ends give the
    // same pieces.
    const std::vector<std::string> expected = {"x" + accents.substr(0, 4094), "\xC3\xA9", "next"};
    EXPECT_EQ(Lines(), expected);
    // Closed before the next round opens the same file name again.
    files_.CloseFile();
  }
}

TEST_F(TextEncodingFileTest, CodePageTextIsCutAtFullPieces) {
  Open("x" + std::string(4096, '\x82') + "\r\n");
  EXPECT_EQ(files_.Encoding(), TextEncoding::kCodePage);
  // Code-page bytes are not held back: the first piece takes a full 4096 bytes and the one left
  // over follows alone.
  const std::vector<std::string> expected = {"x" + std::string(4095, '\x82'), "\x82"};
  EXPECT_EQ(Lines(), expected);
}

}  // namespace
}  // namespace inkpeek::document
