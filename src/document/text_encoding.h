#pragma once
// How a file's bytes stand for characters. DOS documents hold code-page bytes,
// one character each; many of them are kept today converted to UTF-8, as is
// most other text. A file is read as UTF-8 when its first 64 KiB are valid
// UTF-8 holding at least one character of more than one byte, or when it
// starts with a UTF-8 byte-order mark; every other file is code-page bytes.
// The decision is taken with the line ends, and every reader shares it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace inkpeek::document {

enum class TextEncoding : std::uint8_t { kCodePage, kUtf8 };

inline constexpr std::size_t kByteOrderMarkLength = 3;

// The encoding of a file that starts with `head`; at most the line ends'
// sample is looked at. A character cut by the end of a full sample is not
// held against the file.
TextEncoding DecideTextEncoding(std::span<const std::uint8_t> head);

// Whether text[0, available) starts with the byte-order mark.
bool StartsWithByteOrderMark(const std::uint8_t* text, std::size_t available);

// Where a piece of at most `longest` bytes of UTF-8 text[0, available) ends so
// that it cuts no character in two (`available` > `longest`). A piece ends
// earlier only before a character that would cross its end.
std::size_t WholeCharacterPiece(const std::uint8_t* text, std::size_t available,
                                std::size_t longest);

}  // namespace inkpeek::document
