/*
 * Maps code page 437 bytes to and from UTF-8 text. Bytes below 80h stand for themselves, and the
 * upper half stands for its glyph, which is found again by a binary search over a glyph-sorted
 * table.
 */
#include "platform/code_page_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/cp437.h"

namespace inkpeek::platform {
namespace {

constexpr int kUpperHalf = 0x80;

using UpperHalf = std::array<std::pair<char32_t, std::uint8_t>, kUpperHalf>;

// The upper half's glyphs in order, for a binary search.
const UpperHalf& UpperHalfByGlyph() {
  // The table is built on the first call only, and the language makes concurrent first calls wait
  // for that one build.
  static const UpperHalf kTable = [] {
    UpperHalf sorted{};
    for (int i = 0; i < kUpperHalf; ++i) {
      const auto byte = static_cast<std::uint8_t>(kUpperHalf + i);
      sorted[static_cast<std::size_t>(i)] = {Cp437ToUnicode(byte), byte};
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  return kTable;
}

}  // namespace

std::optional<std::uint8_t> CodePageByteOfText(char32_t character) {
  if (character < kUpperHalf) return static_cast<std::uint8_t>(character);
  const UpperHalf& table = UpperHalfByGlyph();
  // The last pair holds the largest glyph, so anything above it skips the search.
  if (character > table.back().first) return std::nullopt;  // Chinese, emoji and most others
  const auto found =
      std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{character, 0});
  if (found == table.end() || found->first != character) return std::nullopt;
  return found->second;
}

std::string Utf8OfCodePageByte(std::uint8_t byte) {
  // Control bytes and ASCII are written as the single byte itself, not as their pictures.
  if (byte < kUpperHalf) return std::string(1, static_cast<char>(byte));
  return Utf8(Cp437ToUnicode(byte));
}

}  // namespace inkpeek::platform
