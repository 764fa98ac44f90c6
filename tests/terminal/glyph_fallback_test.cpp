// Stand-ins for the PC's glyphs where the locale has no Unicode.

#include "terminal/glyph_fallback.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

// Each of these bytes must give a letter with the second Glyph field true. Several bytes share a
// letter: both 0xC9 and 0xDA give 'l', and both 0xCD and 0xC4 give 'q'.
TEST(GlyphFallbackTest, BoxesAndShadesUseLineDrawing) {
  const std::pair<std::uint8_t, char> lineDrawing[] = {
      {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xCD, 'q'}, {0xBA, 'x'},
      {0xC5, 'n'}, {0xDA, 'l'}, {0xC4, 'q'}, {0xB3, 'x'}, {0xB1, 'a'}, {0xDB, '0'},
      {0xF8, 'f'}, {0xF1, 'g'}, {0xE3, '{'}, {0x9C, '}'}, {0x1A, '+'}, {0x18, '-'}};
  for (const auto& [byte, letter] : lineDrawing) {
    EXPECT_EQ(FallbackGlyph(byte), (Glyph{static_cast<char32_t>(letter), true})) << int{byte};
  }
}

// Here the second field is false and the character is a plain ASCII one. Both 0x00 and 0xFF become
// a blank, while 0x41 stays 'A'.
TEST(GlyphFallbackTest, LettersAndSymbolsBecomeAsciiLookAlikes) {
  const std::pair<std::uint8_t, char> lookAlikes[] = {
      {0x00, ' '}, {0x41, 'A'}, {0x82, 'e'}, {0x80, 'C'}, {0x9A, 'U'},
      {0xA4, 'n'}, {0xE1, 'B'}, {0x7F, '^'}, {0x10, '>'}, {0xFF, ' '}};
  for (const auto& [byte, character] : lookAlikes) {
    EXPECT_EQ(FallbackGlyph(byte), (Glyph{static_cast<char32_t>(character), false})) << int{byte};
  }
}

// Covers all 256 bytes, whatever their flag: each must give a Character from space up to, but not
// including, DEL.
TEST(GlyphFallbackTest, EveryByteHasAPrintableAsciiStandIn) {
  for (int byte = 0; byte < 256; ++byte) {
    const Glyph glyph = FallbackGlyph(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph.Character, U' ') << byte;
    EXPECT_LT(glyph.Character, U'\x7F') << byte;
  }
}

}  // namespace
}  // namespace inkpeek::terminal
