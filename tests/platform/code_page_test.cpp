// The code pages the stand-in PC's font can be loaded with, against the C
// library's own conversion tables.

#include "platform/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/cp437.h"

namespace inkpeek::platform {
namespace {

// The character the C library converts the byte of code page `number` to.
char32_t Converted(int number, std::uint8_t byte) {
  iconv_t converter = iconv_open("UTF-32LE", ("CP" + std::to_string(number)).c_str());
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << number;
  char in[1] = {static_cast<char>(byte)};
  char out[4] = {};
  char* from = in;
  char* to = out;
  std::size_t left = 1;
  std::size_t room = 4;
  iconv(converter, &from, &left, &to, &room);
  iconv_close(converter);
  return static_cast<char32_t>(static_cast<std::uint8_t>(out[0]) |
                               static_cast<std::uint8_t>(out[1]) << 8 |
                               static_cast<std::uint8_t>(out[2]) << 16);
}

TEST(CodePage, EachShowsItsUpperHalfAndTheSharedLowerHalf) {
  for (const int number : {437, 737, 850, 852, 866}) {
    const auto page = CodePage::Numbered(number);
    ASSERT_TRUE(page) << number;
    EXPECT_EQ(page->Number(), number);
    for (int byte = 0; byte < 0x100; ++byte) {
      const auto b = static_cast<std::uint8_t>(byte);
      const char32_t glyph = page->Glyph(b);
      if (b < 0x80) {
        EXPECT_EQ(glyph, Cp437ToUnicode(b)) << number << " " << byte;
        continue;
      }
      EXPECT_EQ(glyph, Converted(number, b)) << number << " " << byte;
      // UTF-8 text, typed keys and names come back to the same byte.
      EXPECT_EQ(page->ByteOfText(glyph), b) << number << " " << byte;
      EXPECT_EQ(page->ByteOfGlyph(glyph), b) << number << " " << byte;
      EXPECT_EQ(page->Utf8OfByte(b), Utf8(glyph)) << number << " " << byte;
    }
  }
}

TEST(CodePage, TypedCharactersAndTextBecomeItsBytes) {
  const CodePage cyrillic = *CodePage::Numbered(866);
  EXPECT_EQ(cyrillic.Glyph(0x80), U'\u0410');              // А
  EXPECT_EQ(cyrillic.ByteTyped(U'\u044F'), 0xEF);          // я
  EXPECT_EQ(cyrillic.ByteTyped(U'\u00E9'), std::nullopt);  // é is not on a Russian PC
  EXPECT_EQ(cyrillic.ByteTyped(U'\u263A'), std::nullopt);  // a picture of a control byte
  EXPECT_EQ(cyrillic.ByteTyped('x'), 'x');
  EXPECT_EQ(cyrillic.ByteOfText(0x01), 0x01);
  EXPECT_EQ(CodePage().ByteTyped(U'\u00E9'), 0x82);
  EXPECT_EQ(CodePage::Numbered(1252), std::nullopt);
  EXPECT_EQ(CodePage::KnownNumbers(), "437, 737, 850, 852, 866");
}

}  // namespace
}  // namespace inkpeek::platform
