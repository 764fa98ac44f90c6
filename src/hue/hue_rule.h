#pragma once
// One colouring rule as a table record holds it: seven header bytes, then the
// pattern the matcher tries at positions of a line.

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/attribute.h"

namespace inkpeek::hue {

enum class RuleFlag : std::uint8_t {
  SkipBlanks = 0x01,
  HideText = 0x02,
  WholeLine = 0x04,
  RuleForeground = 0x08,
  MatchCase = 0x10,
  Anchored = 0x20,
  ColourNonPrintable = 0x40,
  KeepScanning = 0x80,
};

// Pattern element codes. Bytes below AnyChar are literals and stand alone;
// AnyChar and every CharClass code are followed by a count byte.
inline constexpr std::uint8_t kAnyCharCode = 0xF0;
// The one class code that is also satisfied where the line ends.
inline constexpr std::uint8_t kNonBlankOrEndCode = 0xF8;

enum class ElementKind { kLiteral, AnyChar, CharClass };

constexpr ElementKind ElementKindOf(std::uint8_t code) {
  if (code < kAnyCharCode) return ElementKind::kLiteral;
  return code == kAnyCharCode ? ElementKind::AnyChar : ElementKind::CharClass;
}
constexpr std::size_t ElementSize(std::uint8_t code) {
  return code < kAnyCharCode ? 1 : 2;
}

// A view of one record; `pattern` points into the table that holds it.
struct HueRule {
  static constexpr std::size_t kHeaderSize = 7;
  static constexpr std::size_t kMinLength = kHeaderSize + 1;

  std::uint8_t length = 0;
  std::uint8_t lineLimit = 0;
  std::uint8_t flags = 0;
  std::uint8_t column = 0;
  std::uint8_t window = 0;
  std::uint8_t minRemaining = 0;
  Attribute attribute = 0;
  std::span<const std::uint8_t> pattern;

  // `record` must hold at least `record[0]` bytes, and that length must be at
  // least kMinLength.
  static HueRule FromRecord(const std::uint8_t* record);

  bool Has(RuleFlag flag) const { return (flags & static_cast<std::uint8_t>(flag)) != 0; }
};

}  // namespace inkpeek::hue
