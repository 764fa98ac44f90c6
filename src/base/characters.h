#pragma once
// The character tests every part of the viewer shares. The digit and letter
// tests and the fold take 16-bit values, so that a key code passes unchanged:
// anything from 100h up is neither a digit nor a letter and is not folded.

#include <cstddef>
#include <cstdint>

namespace inkpeek {

inline constexpr std::uint8_t kBlank = 0x20;

constexpr bool IsDigit(std::uint16_t c) {
  return c >= 0x30 && c <= 0x39;
}
constexpr bool IsLetter(std::uint16_t c) {
  return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A);
}
constexpr std::uint16_t FoldToLower(std::uint16_t c) {
  return c >= 0x41 && c <= 0x5A ? static_cast<std::uint16_t>(c + 0x20) : c;
}
constexpr std::uint8_t UpperCase(std::uint8_t c) {
  return c >= 0x61 && c <= 0x7A ? static_cast<std::uint8_t>(c - 0x20) : c;
}
// Printable: 20h to 7Eh, and the tab.
constexpr bool IsPrintable(std::uint8_t c) {
  return (c >= 0x20 && c <= 0x7E) || c == 0x09;
}

}  // namespace inkpeek
