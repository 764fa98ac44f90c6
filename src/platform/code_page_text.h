#pragma once
// The characters of UTF-8 text that code page 437 has, as the bytes the PC
// shows them by. Text converted from a DOS document holds its control bytes and
// ASCII as themselves and its upper half as the glyphs those bytes show, so
// both map back to the byte they were. The pictures the PC shows for control
// bytes (a smiley, an arrow) are not taken back: in text they are pictures.

#include <cstdint>
#include <optional>
#include <string>

namespace inkpeek::platform {

// The byte of code page 437 that `character` of UTF-8 text was, if any.
std::optional<std::uint8_t> CodePageByteOfText(char32_t character);

// The UTF-8 bytes that stand for the code-page byte in UTF-8 text: ASCII and
// control bytes as themselves, the upper half as its glyph.
std::string Utf8OfCodePageByte(std::uint8_t byte);

}  // namespace inkpeek::platform
