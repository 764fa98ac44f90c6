/*
 * Represents code page 437 by a null upper-half pointer and passes every lookup to the code page
 * 437 functions. Any other page points at its table of bytes 80h-FFh and keeps those glyphs paired
 * with their bytes, sorted for reverse lookup. Bytes below 80h go through the code page 437
 * functions or stand for themselves on every page.
 */
#include "platform/code_page.h"

#include <algorithm>

#include "platform/code_page_tables.h"
#include "platform/code_page_text.h"
#include "platform/cp437.h"

namespace inkpeek::platform {
namespace {
constexpr int kUpperHalf = 0x80;
}  // namespace

std::optional<CodePage> CodePage::Numbered(int number) {
  CodePage page;
  // 437 needs no table, because the default object already is it.
  if (number == page.number_) return page;
  for (const UpperHalfTable& table : kOtherCodePages) {
    if (table.Number != number) continue;
    page.number_ = number;
    page.upper_ = &table.Characters;
    for (int i = 0; i < kUpperHalf; ++i) {
      page.byGlyph_[static_cast<std::size_t>(i)] = {table.Characters[static_cast<std::size_t>(i)],
                                                    static_cast<std::uint8_t>(kUpperHalf + i)};
    }
    // The pairs are sorted by glyph, then by byte, so ByteOfText can binary-search them.
    std::sort(page.byGlyph_.begin(), page.byGlyph_.end());
    return page;
  }
  return std::nullopt;
}

std::string CodePage::KnownNumbers() {
  std::string numbers = "437";
  for (const UpperHalfTable& table : kOtherCodePages)
    numbers += ", " + std::to_string(table.Number);
  return numbers;
}

char32_t CodePage::Glyph(std::uint8_t byte) const {
  if (upper_ == nullptr || byte < kUpperHalf) return Cp437ToUnicode(byte);
  return (*upper_)[byte - kUpperHalf];
}

std::optional<std::uint8_t> CodePage::ByteOfText(char32_t character) const {
  if (upper_ == nullptr) return CodePageByteOfText(character);
  if (character < kUpperHalf) return static_cast<std::uint8_t>(character);
  // Pairing the glyph with byte 0 puts the key before every pair of that glyph, so lower_bound
  // lands on the first one.
  const auto found = std::lower_bound(byGlyph_.begin(), byGlyph_.end(),
                                      std::pair<char32_t, std::uint8_t>{character, 0});
  if (found == byGlyph_.end() || found->first != character) return std::nullopt;
  return found->second;
}

std::optional<std::uint8_t> CodePage::ByteOfGlyph(char32_t glyph) const {
  if (upper_ == nullptr) return GlyphToCp437(glyph);
  // Lower-half glyphs, such as the control pictures, come from the 437 table, which every page
  // shares below 80h. A 437 byte of 80h or above is refused, because that byte shows another glyph
  // on this page.
  if (const auto upper = ByteOfText(glyph); upper && *upper >= kUpperHalf) return upper;
  const auto lower = GlyphToCp437(glyph);
  return lower && *lower < kUpperHalf ? lower : std::nullopt;
}

std::optional<std::uint8_t> CodePage::ByteTyped(char32_t character) const {
  if (upper_ == nullptr) return UnicodeToCp437(character);
  // As for code page 437: only printable ASCII and the upper half are characters.
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  const auto byte = ByteOfText(character);
  // ByteOfText gives a control character as its own byte, and this test drops it, so a typed 01h
  // gives nothing.
  return byte && *byte >= kUpperHalf ? byte : std::nullopt;
}

std::string CodePage::Utf8OfByte(std::uint8_t byte) const {
  // Below 80h the byte is written as itself; above, as this page's glyph in UTF-8.
  if (upper_ == nullptr || byte < kUpperHalf) return Utf8OfCodePageByte(byte);
  return Utf8(Glyph(byte));
}

}  // namespace inkpeek::platform
