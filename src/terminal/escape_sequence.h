#pragma once
// The escape sequences terminals send for keys, read straight from the bytes:
// the CSI forms of xterm, rxvt and the Linux console, and the SS3 forms of the
// application cursor and keypad modes. ncurses knows the sequences of the
// terminal type it was given; these catch the ones a terminal sends anyway.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace inkpeek::terminal {

struct SequenceMatch {
  // Bytes after the ESC that form the sequence; 0 when they do not start one,
  // so that the ESC stands alone (Esc, or Alt with the next key).
  std::size_t Length = 0;
  // The key's word; nothing for a sequence of a key the PC does not have.
  std::optional<std::uint16_t> Word;
};

// Reads the sequence that `afterEscape` (the bytes that followed an ESC)
// starts with.
SequenceMatch MatchEscapeSequence(std::string_view afterEscape);

// The word for one whole sequence, ESC included; nothing unless the whole of
// `sequence` is one key's sequence.
std::optional<std::uint16_t> DecodeEscapeSequence(std::string_view sequence);

}  // namespace inkpeek::terminal
