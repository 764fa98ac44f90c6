#pragma once
// UTF-8 as a file holds it: where one character's bytes end and which
// character they are. Only the shortest form of a scalar value is a
// character; anything else (a stray continuation byte, an overlong form, a
// surrogate, a sequence cut short) is a byte that starts no character.

#include <cstddef>
#include <cstdint>

namespace inkpeek {

struct Utf8Character {
  char32_t Value = 0;
  std::size_t Length = 0;  // bytes taken; 0 when no character starts here
};

constexpr bool IsUtf8Continuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// How many bytes a sequence with this first byte takes (0: none starts with it).
constexpr std::size_t Utf8SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF5 ? 4 : 0;
}

// The character that starts text[0] of `available` bytes (at least one).
constexpr Utf8Character DecodeUtf8Character(const std::uint8_t* text, std::size_t available) {
  const std::uint8_t lead = text[0];
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 1) return {lead, 1};
  if (length == 0 || length > available) return {};
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsUtf8Continuation(text[i])) return {};
    value = value << 6 | (text[i] & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < kSmallest[length] || surrogate || value > 0x10FFFF) return {};
  return {value, length};
}

}  // namespace inkpeek
