/*
 * Parses the key sequences terminals send after ESC into PC key words. MatchEscapeSequence
 * dispatches on the first byte to MatchCsi or MatchSs3. These scan parameter bytes up to a final
 * byte, read at most two numbers with ParseParameters, map the final byte and key number to a key,
 * and add modifiers through WithModifiers. A Length with no Word is a sequence whose key the PC
 * lacks, and Length 0 means no sequence starts there. DecodeEscapeSequence accepts only input that
 * is exactly one sequence.
 */
#include "terminal/escape_sequence.h"

#include <array>

#include "terminal/pc_keyboard.h"

namespace inkpeek::terminal {
namespace {

constexpr char kEscape = '\x1B';

struct Parameters {
  int Count = 0;
  std::array<int, 2> Values{1, 1};  // key number, modifier; 1 when left out
};

// Reads "n;m" (sub-parameters after ':' are skipped).
Parameters ParseParameters(std::string_view text) {
  Parameters parameters;
  std::size_t index = 0;
  bool inSubParameter = false;
  int value = -1;
  const auto finish = [&] {
    // Fields after the second are counted but not stored, and an empty field (value still -1)
    // keeps the default 1, so ";5" gives key number 1 with modifier 5.
    if (index < parameters.Values.size() && value >= 0) parameters.Values[index] = value;
    ++index;
    value = -1;
  };
  for (const char c : text) {
    if (c == ';') {
      finish();
      inSubParameter = false;
    } else if (c == ':') {
      inSubParameter = true;
    } else if (!inSubParameter) {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      // Clamped so that a long run of digits cannot overflow int.
      if (value > 9999) value = 9999;
    }
  }
  // The last field has no ';' after it, so it is finished here. For example, "1;5" gives Count 2
  // and Values {1, 5}, while empty text leaves Count 0 and both defaults.
  if (!text.empty()) finish();
  parameters.Count = static_cast<int>(index);
  return parameters;
}

// "CSI n ~": the editing keys of a VT220 keypad and the function keys.
std::optional<PcKey> NumberedKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return PcKey::kHome;  // Find, or rxvt's Home
    case 2:
      return PcKey::kInsert;
    case 3:
      return PcKey::kDelete;
    case 4:
    case 8:
      return PcKey::kEnd;  // Select, or rxvt's End
    case 5:
      return PcKey::kPageUp;
    case 6:
      return PcKey::kPageDown;
    case 23:
      return PcKey::kF11;
    case 24:
      return PcKey::kF12;
    default:
      break;
  }
  // F1 to F5 are 11 to 15 and F6 to F10 are 17 to 21, with 16 skipped, so 17 - 11 gives F6.
  if (number >= 11 && number <= 15) return FunctionKey(number - 10);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11);
  return std::nullopt;
}

// "CSI 1;m X" and "SS3 X": cursor keys, Home, End, F1 to F4.
std::optional<PcKey> LetterKey(char letter) {
  switch (letter) {
    case 'A':
      return PcKey::kUp;
    case 'B':
      return PcKey::kDown;
    case 'C':
      return PcKey::kRight;
    case 'D':
      return PcKey::kLeft;
    case 'H':
      return PcKey::kHome;
    case 'F':
      return PcKey::kEnd;
    case 'P':
      return PcKey::kF1;
    case 'Q':
      return PcKey::kF2;
    case 'R':
      return PcKey::kF3;
    case 'S':
      return PcKey::kF4;
    default:
      return std::nullopt;
  }
}

// The numeric keypad in application mode, "SS3 j" to "SS3 y": the PC keypad's
// own scan codes with the characters Num Lock gives.
std::optional<std::uint16_t> KeypadKey(char final) {
  static constexpr std::array<std::uint8_t, 10> kDigitScanCodes = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                                                   0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (final >= 'p' && final <= 'y') {
    // 'p' is digit 0. The word puts the scan code in the high byte and the ASCII digit in the low
    // byte, so 'r' gives 0x50 << 8 | '2' = 0x5032.
    const int digit = final - 'p';
    return static_cast<std::uint16_t>(kDigitScanCodes[static_cast<std::size_t>(digit)] << 8 |
                                      ('0' + digit));
  }
  switch (final) {
    case 'M':
      return kKeypadEnterWord;
    case 'j':
      return 0x372A;  // *
    case 'k':
      return 0x4E2B;  // +
    case 'l':
      return CharacterWord(',');
    case 'm':
      return 0x4A2D;  // -
    case 'n':
      return 0x532E;  // .
    case 'o':
      return 0xE02F;  // /
    case 'X':
      return CharacterWord('=');
    default:
      return std::nullopt;
  }
}

std::optional<std::uint16_t> WithModifiers(std::optional<PcKey> key, Modifiers modifiers) {
  if (!key) return std::nullopt;
  return KeyWord(*key, modifiers);
}

std::optional<std::uint16_t> CsiKey(const Parameters& p, char final) {
  switch (final) {
    case '~':
      return WithModifiers(NumberedKey(p.Values[0]), XtermModifiers(p.Values[1]));
    // rxvt marks Ctrl, Shift and both with the final byte instead.
    case '^':
      // The Modifiers fields run Shift, Ctrl, Alt, so '^' is Ctrl, '$' is Shift and '@' is both.
      return WithModifiers(NumberedKey(p.Values[0]), Modifiers{false, true, false});
    case '$':
      return WithModifiers(NumberedKey(p.Values[0]), Modifiers{true, false, false});
    case '@':
      return WithModifiers(NumberedKey(p.Values[0]), Modifiers{true, true, false});
    case 'a':
      return KeyWord(PcKey::kUp);  // rxvt's Shift+arrows
    case 'b':
      return KeyWord(PcKey::kDown);
    case 'c':
      return KeyWord(PcKey::kRight);
    case 'd':
      return KeyWord(PcKey::kLeft);
    case 'Z':
      return kShiftTabWord;
    default:
      return WithModifiers(LetterKey(final), XtermModifiers(p.Values[1]));
  }
}

bool IsParameterByte(char c) {
  return (c >= '0' && c <= '9') || c == ';' || c == ':';
}
bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

SequenceMatch MatchCsi(std::string_view s) {
  // A bare "[" counts as 2 bytes with no key, and an unknown letter after it consumes 3 bytes,
  // also with no key.
  if (s.size() >= 2 && s[1] == '[') {  // the Linux console's F1 to F5: CSI [ A to E
    if (s.size() == 2) return SequenceMatch{2, std::nullopt};
    const char letter = s[2];
    const bool known = letter >= 'A' && letter <= 'E';
    return SequenceMatch{3,
                         WithModifiers(known ? FunctionKey(letter - 'A' + 1) : std::nullopt, {})};
  }
  std::size_t end = 1;
  while (end < s.size() && IsParameterByte(s[end])) ++end;
  // When the bytes run out before a final byte, "[" alone gives 0 so that the ESC stands alone;
  // otherwise the digits are consumed as a sequence with no key.
  if (end == s.size()) return SequenceMatch{end == 1 ? 0 : end, std::nullopt};
  const char final = s[end];
  // '$' (0x24) lies below the final-byte range, so rxvt's Shift form is accepted only after a key
  // number.
  const bool rxvtShift = final == '$' && end > 1;
  // Any other byte ends the sequence before it: the parameters are consumed, that byte is not, and
  // no key results.
  if (!IsFinalByte(final) && !rxvtShift) return SequenceMatch{end, std::nullopt};
  return SequenceMatch{end + 1, CsiKey(ParseParameters(s.substr(1, end - 1)), final)};
}

SequenceMatch MatchSs3(std::string_view s) {
  std::size_t end = 1;
  while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
  if (end == s.size()) return SequenceMatch{end == 1 ? 0 : end, std::nullopt};
  const char final = s[end];
  if (!IsFinalByte(final)) return SequenceMatch{end, std::nullopt};
  // SS3 carries at most one number, and it is read as the xterm modifier code, for example the 2
  // in "O2P".
  const Modifiers modifiers = XtermModifiers(ParseParameters(s.substr(1, end - 1)).Values[0]);
  std::optional<std::uint16_t> word = WithModifiers(LetterKey(final), modifiers);
  // LetterKey takes precedence, so only letters it does not know fall through to the keypad table.
  if (!word) word = KeypadKey(final);
  return SequenceMatch{end + 1, word};
}

}  // namespace

SequenceMatch MatchEscapeSequence(std::string_view afterEscape) {
  if (afterEscape.empty()) return {};
  if (afterEscape[0] == '[') return MatchCsi(afterEscape);
  if (afterEscape[0] == 'O') return MatchSs3(afterEscape);
  return {};
}

std::optional<std::uint16_t> DecodeEscapeSequence(std::string_view sequence) {
  if (sequence.empty() || sequence[0] != kEscape) return std::nullopt;
  const SequenceMatch match = MatchEscapeSequence(sequence.substr(1));
  // Length counts only the bytes after ESC, so a whole match must equal the size minus one.
  if (match.Length == 0 || match.Length + 1 != sequence.size()) return std::nullopt;
  return match.Word;
}

}  // namespace inkpeek::terminal
