#pragma once
// Code page 437: the PC's glyph for every byte, and the byte for a typed character.

#include <cstdint>
#include <optional>
#include <string>

namespace inkpeek::platform {

// The glyph the PC shows for a byte; 00h shows as a blank, 01h-1Fh and 7Fh as
// their pictures (smileys, arrows, the house).
char32_t cp437ToUnicode(std::uint8_t byte);

// The byte a character typed on a Unicode keyboard stands for, if any.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

// UTF-8 encoding of one code point.
std::string utf8(char32_t character);

}  // namespace inkpeek::platform
