#pragma once
// The key words a PC's enhanced keyboard BIOS hands out (scan code in the high
// byte, character in the low byte), for the keys a terminal can report.

#include <cstdint>
#include <optional>

namespace inkpeek::terminal {

// Keys without a character of their own. The grey cursor and editing keys
// of the enhanced keyboard, and F1 to F12.
enum class PcKey : std::uint8_t {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

// Keys whose words no table gives: Shift+Tab has no character, and the
// keypad's Enter carries the grey keys' E0h where a scan code would be.
inline constexpr std::uint16_t kShiftTabWord = 0x0F00;
inline constexpr std::uint16_t kKeypadEnterWord = 0xE00D;

// F1 for 1, up to F12; nothing for numbers outside that range.
std::optional<PcKey> FunctionKey(int number);

struct Modifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

// The modifiers in xterm's parameter for them: 1 plus Shift 1, Alt 2, Ctrl 4
// (so 5 is Ctrl, 3 Alt). Anything below 2 is none.
Modifiers XtermModifiers(int parameter);

// What the BIOS gives for `key` with `modifiers` held. Alt wins over Ctrl and
// Ctrl over Shift, as in the BIOS's own tables; Shift leaves a grey key as it is.
std::uint16_t KeyWord(PcKey key, Modifiers modifiers = {});

// The cursor keys of the numeric keypad (Num Lock off): the grey key's scan
// code with character 00h instead of E0h.
std::uint16_t KeypadWord(PcKey key);

// A character key: the code-page-437 character with the scan code of its key
// on a US keyboard, or scan code 0 for a character no key types directly.
// Control characters come from Ctrl and a letter, except those that have a key
// of their own: Backspace (08h), Tab (09h), Enter (0Dh), Esc (1Bh); 0Ah is
// Ctrl+Enter.
std::uint16_t CharacterWord(std::uint8_t character);

// Alt held with a character key: scan code only. Nothing for characters a US
// keyboard has no key for.
std::optional<std::uint16_t> AltWord(char32_t character);

}  // namespace inkpeek::terminal
