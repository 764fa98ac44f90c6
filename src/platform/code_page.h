#pragma once
// The code page the stand-in PC's font is loaded with: 437 as on most PCs, or
// that of a PC in Greece (737), Western Europe (850), Central and Eastern
// Europe (852) or Russia (866). It gives each byte its glyph, says which byte
// a typed character is, and which byte a character of UTF-8 text was. The
// lower half, the control pictures and ASCII, is the same on all of them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace inkpeek::platform {

class CodePage {
 public:
  CodePage() = default;  // 437
  // The code page of that number, if the font can be loaded with it.
  static std::optional<CodePage> Numbered(int number);
  // The numbers, "437, 737, ...", for usage texts.
  static std::string KnownNumbers();

  int Number() const { return number_; }
  // The glyph the PC shows for the byte.
  char32_t Glyph(std::uint8_t byte) const;
  // The byte whose glyph `glyph` is (letters and digits are themselves).
  std::optional<std::uint8_t> ByteOfGlyph(char32_t glyph) const;
  // The byte a character typed on a Unicode keyboard stands for, if any.
  std::optional<std::uint8_t> ByteTyped(char32_t character) const;
  // The byte that `character` of UTF-8 text was: ASCII and control bytes as
  // themselves, the upper half by its glyph (see code_page_text.h).
  std::optional<std::uint8_t> ByteOfText(char32_t character) const;
  // The UTF-8 bytes that stand for the byte in UTF-8 text.
  std::string Utf8OfByte(std::uint8_t byte) const;

 private:
  int number_ = 437;
  const std::array<char32_t, 0x80>* upper_ = nullptr;              // none for 437
  std::array<std::pair<char32_t, std::uint8_t>, 0x80> byGlyph_{};  // sorted, for others
};

}  // namespace inkpeek::platform
