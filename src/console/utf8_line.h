#pragma once
// A line of UTF-8 text as the viewer draws it: one character after another,
// each as the code-page byte the hue rules and the text writer see, and, for
// a character the code page lacks, what the cell shows instead. A character
// that code page 437 has is that byte and nothing else, so a DOS document
// converted to UTF-8 draws and colours as its original; a byte that starts no
// character is itself, shown as its glyph; a combining mark joins the
// character before it; the byte-order mark at the file's start is skipped.

#include <array>
#include <cstddef>
#include <cstdint>

#include "document/line_reader.h"
#include "platform/video_adapter.h"

namespace inkpeek::console {

// What the hue rules see for a character the code page lacks: an ordinary
// non-blank character that no shipped rule names.
inline constexpr std::uint8_t kStandInByte = 0x60;

struct DrawnCharacter {
  platform::OutsideCharacter Outside;  // base 0: the byte shows
  std::uint8_t Width = 1;              // display columns
};

class Utf8Line {
 public:
  // Decodes the line, the code page's characters into its bytes; valid until
  // the next Decode.
  void Decode(const document::Line& line, const platform::CodePage& page);

  // The line as code-page bytes, one a character, NUL-terminated: what the hue
  // rules match and what shows where no outside character stands.
  document::Line AsBytes() { return {bytes_.data(), length_, 0, 0}; }
  const std::uint8_t* Bytes() const { return bytes_.data(); }
  std::uint16_t Length() const { return length_; }
  const DrawnCharacter& Character(std::size_t i) const { return characters_[i]; }
  bool Outside(std::size_t i) const { return outside_[i]; }

 private:
  void Add(std::uint8_t byte) {
    bytes_[length_] = byte;
    outside_[length_++] = false;
  }
  void AddOutside(DrawnCharacter character);
  void Join(char32_t mark, const platform::CodePage& page);

  std::array<std::uint8_t, document::kMaxLinePiece + 1> bytes_{};
  std::array<bool, document::kMaxLinePiece> outside_{};
  // Only where outside_ is set.
  std::array<DrawnCharacter, document::kMaxLinePiece> characters_{};
  std::uint16_t length_ = 0;
};

}  // namespace inkpeek::console
