/*
 * Keeps code page 437 as one table of 256 glyphs, built at compile time, and looks it up both
 * ways: byte to glyph by indexing, and glyph to byte by a linear scan. It also decodes one UTF-8
 * character from a string and encodes one code point, helpers the code-page files share.
 */
#include "platform/cp437.h"

#include <array>

#include "base/utf8.h"

namespace inkpeek::platform {
namespace {

constexpr std::array<char32_t, 256> kGlyphs = [] {
  std::array<char32_t, 256> table{};
  constexpr char32_t kLow[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  constexpr char32_t kHigh[128] = {
      0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
      0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
      0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
      0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
      0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
      0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
      0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
      0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
      0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
      0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
      0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
  // 00h-1Fh take pictures, 20h-7Eh are ASCII itself, 7Fh has its own picture and 80h-FFh the upper
  // half, so every one of the 256 entries is set.
  for (int i = 0; i < 32; ++i) table[i] = kLow[i];
  for (int i = 32; i < 127; ++i) table[i] = static_cast<char32_t>(i);
  table[127] = 0x2302;
  for (int i = 0; i < 128; ++i) table[128 + i] = kHigh[i];
  return table;
}();

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  return kGlyphs[byte];
}

std::optional<std::uint8_t> GlyphToCp437(char32_t glyph) {
  // Byte 00h shows as a blank too, but a blank is 20h.
  for (int byte = 1; byte < 0x100; ++byte) {
    // Returns the lowest byte from 01h up that shows the glyph, and nullopt when none does.
    if (kGlyphs[byte] == glyph) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t character) {
  // Look-alikes a keyboard is more likely to give than the PC's own glyph.
  if (character == 0x03B2) return 0xE1;  // Greek beta for the sharp s
  if (character == 0x03BC) return 0xE6;  // Greek mu for the micro sign
  // A typed picture of a control byte (a smiley, an arrow) would arrive as a
  // control key: only printable ASCII and the upper half are characters.
  const auto byte = GlyphToCp437(character);
  // Found bytes 01h-1Fh and 7Fh are control pictures, so they give nothing.
  if (byte && ((*byte >= 0x20 && *byte < 0x7F) || *byte >= 0x80)) return byte;
  return std::nullopt;
}

std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& i) {
  const Utf8Character character =
      DecodeUtf8Character(reinterpret_cast<const std::uint8_t*>(s.data()) + i, s.size() - i);
  // A length of 0 marks a byte that starts no valid sequence; stepping one byte keeps a caller's
  // loop moving.
  if (character.Length == 0) {
    ++i;
    return std::nullopt;
  }
  i += character.Length;
  return character.Value;
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace inkpeek::platform
