/*
 * Converts ncurses input events into BIOS key words. Decode walks a batch of events. An ESC
 * character goes to DecodeEscape, which first tries the ASCII characters after it as an escape
 * sequence, then tries Alt with the next event, and otherwise yields a bare Esc. Other events go
 * to KeyWord for key codes or CharacterWord for typed characters. KeyWord consults run-time
 * bindings before ncurses' named keys, and CharacterWord maps characters through the chosen code
 * page, or a default-constructed one when none is set.
 */
#include "terminal/key_decoder.h"

#include <ncursesw/curses.h>

#include <string>

#include "platform/cp437.h"
#include "terminal/escape_sequence.h"
#include "terminal/pc_keyboard.h"

namespace inkpeek::terminal {
namespace {

constexpr char32_t kEscape = 0x1B;
constexpr char32_t kDelete = 0x7F;
constexpr std::uint16_t kEscapeWord = 0x011B;
constexpr std::uint16_t kBackspaceWord = 0x0E08;
// Escape sequences are short; a longer run of bytes after ESC is not one.
constexpr std::size_t kLongestSequence = 16;

struct NamedKey {
  PcKey Key;
  Modifiers ModifierKeys;
};

// ncurses' own key codes for the grey keys, with the Shift forms terminfo names.
std::optional<NamedKey> NamedKeyOf(int code) {
  constexpr Modifiers kShift{true, false, false};
  switch (code) {
    case KEY_UP:
      return NamedKey{PcKey::kUp, {}};
    case KEY_DOWN:
      return NamedKey{PcKey::kDown, {}};
    case KEY_LEFT:
      return NamedKey{PcKey::kLeft, {}};
    case KEY_RIGHT:
      return NamedKey{PcKey::kRight, {}};
    case KEY_HOME:
    case KEY_FIND:
      return NamedKey{PcKey::kHome, {}};  // VT220 Find sits where Home is
    case KEY_END:
    case KEY_SELECT:
      return NamedKey{PcKey::kEnd, {}};  // and Select where End is
    case KEY_PPAGE:
      return NamedKey{PcKey::kPageUp, {}};
    case KEY_NPAGE:
      return NamedKey{PcKey::kPageDown, {}};
    case KEY_IC:
      return NamedKey{PcKey::kInsert, {}};
    case KEY_DC:
      return NamedKey{PcKey::kDelete, {}};
    case KEY_SR:
      return NamedKey{PcKey::kUp, kShift};
    case KEY_SF:
      return NamedKey{PcKey::kDown, kShift};
    case KEY_SLEFT:
      return NamedKey{PcKey::kLeft, kShift};
    case KEY_SRIGHT:
      return NamedKey{PcKey::kRight, kShift};
    case KEY_SHOME:
      return NamedKey{PcKey::kHome, kShift};
    case KEY_SEND:
      return NamedKey{PcKey::kEnd, kShift};
    case KEY_SPREVIOUS:
      return NamedKey{PcKey::kPageUp, kShift};
    case KEY_SNEXT:
      return NamedKey{PcKey::kPageDown, kShift};
    case KEY_SIC:
      return NamedKey{PcKey::kInsert, kShift};
    case KEY_SDC:
      return NamedKey{PcKey::kDelete, kShift};
    default:
      break;
  }
  // terminfo numbers the function keys with modifiers on, twelve at a time as
  // xterm does: Shift, Ctrl, Ctrl+Shift, Alt, Alt+Shift.
  const int number = code - KEY_F0;
  // Only KEY_F(1) to KEY_F(72) are accepted: six groups of twelve.
  if (number < 1 || number > 72) return std::nullopt;
  static constexpr Modifiers kGroups[6] = {{},
                                           {true, false, false},
                                           {false, true, false},
                                           {true, true, false},
                                           {false, false, true},
                                           {true, false, true}};
  // For example, KEY_F(26) gives number 26, key (25 % 12) + 1 = F2 and group 25 / 12 = 2, which is
  // Ctrl.
  return NamedKey{*FunctionKey((number - 1) % 12 + 1), kGroups[(number - 1) / 12]};
}

// The cursor keys of the numeric keypad that terminfo names apart.
std::optional<std::uint16_t> KeypadKeyWord(int code) {
  switch (code) {
    case KEY_A1:
      return KeypadWord(PcKey::kHome);
    case KEY_A3:
      return KeypadWord(PcKey::kPageUp);
    case KEY_C1:
      return KeypadWord(PcKey::kEnd);
    case KEY_C3:
      return KeypadWord(PcKey::kPageDown);
    case KEY_ENTER:
      return kKeypadEnterWord;
    default:
      return std::nullopt;
  }
}

bool IsAsciiCharacter(const InputEvent& event) {
  return event.Kind == InputEvent::Kind::kCharacter && event.Value < 0x80;
}

}  // namespace

std::optional<std::uint16_t> KeyDecoder::KeyWord(int cursesKey) const {
  // A run-time binding wins over everything else, so it can override a named key's meaning.
  if (const auto found = bound_.find(cursesKey); found != bound_.end()) return found->second;
  if (const auto named = NamedKeyOf(cursesKey)) {
    return terminal::KeyWord(named->Key, named->ModifierKeys);
  }
  if (cursesKey == KEY_BACKSPACE) return kBackspaceWord;
  if (cursesKey == KEY_BTAB) return kShiftTabWord;
  return KeypadKeyWord(cursesKey);
}

std::optional<std::uint16_t> KeyDecoder::AltKeyWord(int cursesKey) const {
  // Alt is added only to named keys that are not bound; a bound code keeps its bound word without
  // Alt.
  if (auto named = NamedKeyOf(cursesKey); named && !bound_.contains(cursesKey)) {
    named->ModifierKeys.Alt = true;
    return terminal::KeyWord(named->Key, named->ModifierKeys);
  }
  return KeyWord(cursesKey);
}

std::optional<std::uint16_t> KeyDecoder::CharacterWord(char32_t character) const {
  if (character == kDelete) return kBackspaceWord;  // what most terminals send for Backspace
  static const platform::CodePage kStandard;
  const platform::CodePage& page = codePage_ != nullptr ? *codePage_ : kStandard;
  const std::optional<std::uint8_t> byte =
      character < 0x80 ? static_cast<std::uint8_t>(character) : page.ByteTyped(character);
  if (!byte) return std::nullopt;
  return terminal::CharacterWord(*byte);
}

// `rest` starts with an ESC; returns how many events it used.
std::size_t KeyDecoder::DecodeEscape(std::span<const InputEvent> rest,
                                     std::vector<std::uint16_t>& words) const {
  std::string tail;
  // Only ASCII characters can form a sequence, and at most kLongestSequence of them are gathered.
  for (std::size_t i = 1; i < rest.size() && tail.size() < kLongestSequence; ++i) {
    if (!IsAsciiCharacter(rest[i])) break;
    tail += static_cast<char>(rest[i].Value);
  }
  // A match without a word still consumes its bytes, so a key the PC lacks yields nothing rather
  // than Esc followed by stray characters.
  if (const SequenceMatch match = MatchEscapeSequence(tail); match.Length > 0) {
    if (match.Word) words.push_back(*match.Word);
    return 1 + match.Length;
  }
  // ESC followed by another event is Alt with that event, if it has an Alt form.
  if (rest.size() > 1) {
    const InputEvent& next = rest[1];
    const std::optional<std::uint16_t> alt = next.Kind == InputEvent::Kind::kKey
                                                 ? AltKeyWord(static_cast<int>(next.Value))
                                                 : AltWord(next.Value);
    if (alt) {
      words.push_back(*alt);
      return 2;
    }
  }
  // ESC as the last event, or followed by something with no Alt form, is the Esc key itself.
  words.push_back(kEscapeWord);
  return 1;
}

std::vector<std::uint16_t> KeyDecoder::Decode(std::span<const InputEvent> events) const {
  std::vector<std::uint16_t> words;
  std::size_t at = 0;
  while (at < events.size()) {
    const InputEvent& event = events[at];
    if (event.Kind == InputEvent::Kind::kCharacter && event.Value == kEscape) {
      at += DecodeEscape(events.subspan(at), words);
      continue;
    }
    const std::optional<std::uint16_t> word = event.Kind == InputEvent::Kind::kKey
                                                  ? KeyWord(static_cast<int>(event.Value))
                                                  : CharacterWord(event.Value);
    // Events with no PC key give no word and are dropped.
    if (word) words.push_back(*word);
    ++at;
  }
  return words;
}

}  // namespace inkpeek::terminal
