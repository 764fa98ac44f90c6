/*
 * Decode builds bytes_ with one entry for each character. ASCII bytes, and any byte that starts no
 * valid sequence, stay as they are; a character the code page has becomes that byte. Any other
 * character becomes kStandInByte, flagged in outside_, with what to draw kept in characters_.
 * Combining marks take no entry of their own but join the character before them.
 */
#include "console/utf8_line.h"

#include "base/utf8.h"
#include "console/character_width.h"
#include "document/text_encoding.h"

namespace inkpeek::console {

void Utf8Line::AddOutside(DrawnCharacter character) {
  bytes_[length_] = kStandInByte;
  outside_[length_] = true;
  characters_[length_++] = character;
}

// A mark at the line's start, or after a tab, joins a blank.
void Utf8Line::Join(char32_t mark, const platform::CodePage& page) {
  const bool joinable = length_ > 0 && bytes_[length_ - 1] != '\t';
  if (!joinable) Add(' ');
  // A plain byte is turned into an outside character whose base is its own glyph, so that it can
  // carry marks; its byte stays unchanged for the hue rules.
  DrawnCharacter& before = characters_[length_ - 1];
  if (!outside_[length_ - 1]) {
    before = DrawnCharacter{{page.Glyph(bytes_[length_ - 1]), {}}, 1};
    outside_[length_ - 1] = true;
  }
  // Once every mark slot is taken, further marks are dropped.
  for (char32_t& slot : before.Outside.Marks) {
    if (slot == 0) {
      slot = mark;
      return;
    }
  }
}

void Utf8Line::Decode(const document::Line& line, const platform::CodePage& page) {
  length_ = 0;
  const std::uint8_t* text = line.Text;
  std::size_t at = 0;
  // The byte-order mark is skipped only on a line that starts at file offset 0.
  if (line.Start == 0 && document::StartsWithByteOrderMark(text, line.Length)) {
    at = document::kByteOrderMarkLength;
  }
  while (at < line.Length) {
    if (text[at] < 0x80) {
      Add(text[at++]);
      continue;
    }
    const Utf8Character decoded = DecodeUtf8Character(text + at, line.Length - at);
    // A length of 0 means no valid sequence starts here, so the lead byte is kept as it is and
    // decoding goes on from the next byte.
    if (decoded.Length == 0) {
      Add(text[at++]);
      continue;
    }
    at += decoded.Length;
    if (const auto byte = page.ByteOfText(decoded.Value)) {
      Add(*byte);
      continue;
    }
    switch (RoomOf(decoded.Value)) {
      case CharacterRoom::kJoins:
        Join(decoded.Value, page);
        break;
      case CharacterRoom::kPlaceholder:
        AddOutside(DrawnCharacter{{kPlaceholderCharacter, {}}, 1});
        break;
      case CharacterRoom::kTwo:
        AddOutside(DrawnCharacter{{decoded.Value, {}}, 2});
        break;
      case CharacterRoom::kOne:
        AddOutside(DrawnCharacter{{decoded.Value, {}}, 1});
        break;
    }
  }
  // bytes_ has one more slot than the other arrays to hold this terminating NUL.
  bytes_[length_] = 0;
}

}  // namespace inkpeek::console
