#pragma once
// Code page 437: the PC's glyph for every byte, and the byte for a typed character.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace inkpeek::platform {

// The glyph the PC shows for a byte; 00h shows as a blank, 01h-1Fh and 7Fh as
// their pictures (smileys, arrows, the house).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte a character typed on a Unicode keyboard stands for, if any.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// The byte the PC shows as `glyph`, if the code page has one: ☺ is 01h,
// → is 1Ah, ⌂ is 7Fh, é is 82h. Letters and digits are themselves.
std::optional<std::uint8_t> GlyphToCp437(char32_t glyph);

// Decodes the UTF-8 sequence at `at` and moves past it; nullopt (one byte
// passed over) for a byte that starts no valid sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at);

// UTF-8 encoding of one code point.
std::string Utf8(char32_t character);

}  // namespace inkpeek::platform
