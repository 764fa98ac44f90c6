/*
 * Decides whether a file's head reads as UTF-8 or code-page bytes, and where a UTF-8 piece may end
 * without splitting a character. DecideTextEncoding skips ASCII runs with SkipAscii, decodes each
 * other character, and at the first undecodable one lets CutByTheEnd excuse only a sequence the
 * full sample cut short.
 */
#include "document/text_encoding.h"

#include <algorithm>
#include <cstring>

#include "base/utf8.h"
#include "document/line_ends.h"

namespace inkpeek::document {
namespace {

constexpr std::uint8_t kByteOrderMark[kByteOrderMarkLength] = {0xEF, 0xBB, 0xBF};

// Eight bytes at a time while they are ASCII, which most text is.
std::size_t SkipAscii(const std::uint8_t* text, std::size_t at, std::size_t end) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (at + 8 <= end) {
    std::uint64_t word = 0;
    std::memcpy(&word, text + at, sizeof word);
    // Any byte with its high bit set stops the word loop, and the byte loop after it finds exactly
    // where.
    if ((word & kHighBits) != 0) break;
    at += 8;
  }
  while (at < end && text[at] < 0x80) ++at;
  return at;
}

// The bytes from `at` on begin a character that the end of the sample cut.
bool CutByTheEnd(const std::uint8_t* text, std::size_t at, std::size_t end) {
  const std::size_t length = Utf8SequenceLength(text[at]);
  // A sequence that fits before `end` was not cut, so an invalid one there is held against the
  // file.
  if (length <= 1 || at + length <= end) return false;
  return std::all_of(text + at + 1, text + end, IsUtf8Continuation);
}

}  // namespace

bool StartsWithByteOrderMark(const std::uint8_t* text, std::size_t available) {
  return available >= kByteOrderMarkLength &&
         std::memcmp(text, kByteOrderMark, kByteOrderMarkLength) == 0;
}

TextEncoding DecideTextEncoding(std::span<const std::uint8_t> head) {
  const std::uint8_t* text = head.data();
  const std::size_t end = std::min(head.size(), kLineEndsSample);
  if (StartsWithByteOrderMark(text, end)) return TextEncoding::kUtf8;
  bool multiByte = false;
  for (std::size_t at = SkipAscii(text, 0, end); at < end; at = SkipAscii(text, at, end)) {
    const Utf8Character character = DecodeUtf8Character(text + at, end - at);
    if (character.Length == 0) {
      // Only a full sample can cut a character, since a shorter head is the whole file; even a cut
      // tail means UTF-8 only after an earlier multi-byte character.
      const bool cut = end == kLineEndsSample && CutByTheEnd(text, at, end);
      return cut && multiByte ? TextEncoding::kUtf8 : TextEncoding::kCodePage;
    }
    multiByte = true;
    at += character.Length;
  }
  return multiByte ? TextEncoding::kUtf8 : TextEncoding::kCodePage;
}

std::size_t WholeCharacterPiece(const std::uint8_t* text, std::size_t available,
                                std::size_t longest) {
  // The character that crosses the end starts at most three bytes before it.
  for (std::size_t back = 1; back <= 3 && back <= longest; ++back) {
    const std::size_t at = longest - back;
    if (IsUtf8Continuation(text[at])) continue;
    const Utf8Character character = DecodeUtf8Character(text + at, available - at);
    // With longest 10 and a four-byte lead at text[7], back is 3 and 4 > 3, so the piece ends at
    // 7; at > 0 keeps a piece from being empty.
    return character.Length > back && at > 0 ? at : longest;
  }
  return longest;
}

}  // namespace inkpeek::document
