/*
 * Turns keys into the 16-bit words a PC keyboard BIOS returns, with the scan code in the high byte
 * and the character in the low byte. Grey and function keys look up per-modifier scan codes.
 * Character keys look up a US-layout scan-code table built at compile time. Control characters
 * take the scan code of their Ctrl+letter key, or of a key of their own. XtermModifiers decodes a
 * terminal's modifier parameter into the Modifiers that KeyWord reads.
 */
#include "terminal/pc_keyboard.h"

#include <array>
#include <string_view>

namespace inkpeek::terminal {
namespace {

// Low byte of a plain or Ctrl grey key, which tells it apart from the keypad key with the same
// scan code; KeypadWord clears it.
constexpr std::uint8_t kGreyMark = 0xE0;

// There is no Shift column, because KeyWord gives a shifted grey key its plain code.
struct GreyScanCodes {
  std::uint8_t Plain;
  std::uint8_t Ctrl;
  std::uint8_t Alt;
};

// In PcKey order, Up to Delete.
constexpr std::array<GreyScanCodes, 10> kGreyKeys = {{
    {0x48, 0x8D, 0x98},  // Up
    {0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x77, 0x97},  // Home
    {0x4F, 0x75, 0x9F},  // End
    {0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x93, 0xA3},  // Del
}};

struct FunctionScanCodes {
  std::uint8_t Plain;
  std::uint8_t Shift;
  std::uint8_t Ctrl;
  std::uint8_t Alt;
};

// F1 to F10 are four consecutive runs, so index 4 (F5) gives 3Fh, 58h, 62h, 6Ch; F11 and F12 have
// codes of their own, and any index above 10 gets F12's.
constexpr FunctionScanCodes FunctionScanCodesOf(int index) {
  if (index < 10) {
    const auto i = static_cast<std::uint8_t>(index);
    return {static_cast<std::uint8_t>(0x3B + i), static_cast<std::uint8_t>(0x54 + i),
            static_cast<std::uint8_t>(0x5E + i), static_cast<std::uint8_t>(0x68 + i)};
  }
  return index == 10 ? FunctionScanCodes{0x85, 0x87, 0x89, 0x8B}
                     : FunctionScanCodes{0x86, 0x88, 0x8A, 0x8C};
}

// For example, Word(0x48, 0xE0) is 0x48E0.
constexpr std::uint16_t Word(std::uint8_t scanCode, std::uint8_t character) {
  return static_cast<std::uint16_t>(scanCode << 8 | character);
}

// Scan codes of the US keyboard's character keys, for each ASCII character
// they type with or without Shift.
constexpr std::array<std::uint8_t, 128> kScanCodes = [] {
  // Characters no row names keep scan code 0, which is what CharacterWord hands back for them.
  std::array<std::uint8_t, 128> table{};
  const auto row = [&table](std::uint8_t first, std::string_view plain, std::string_view shifted) {
    for (std::size_t i = 0; i < plain.size(); ++i) {
      // Plain and shifted characters share their key's code: 'q' and 'Q' both get 10h.
      table[static_cast<std::size_t>(plain[i])] = static_cast<std::uint8_t>(first + i);
      table[static_cast<std::size_t>(shifted[i])] = static_cast<std::uint8_t>(first + i);
    }
  };
  row(0x29, "`", "~");
  row(0x02, "1234567890-=", "!@#$%^&*()_+");
  row(0x10, "qwertyuiop[]", "QWERTYUIOP{}");
  row(0x2B, "\\", "|");
  row(0x1E, "asdfghjkl;'", "ASDFGHJKL:\"");
  row(0x2C, "zxcvbnm,./", "ZXCVBNM<>?");
  row(0x39, " ", " ");
  return table;
}();

constexpr std::uint8_t kBackspaceScan = 0x0E;
constexpr std::uint8_t kTabScan = 0x0F;
constexpr std::uint8_t kEnterScan = 0x1C;
constexpr std::uint8_t kEscapeScan = 0x01;

// Letters go through the default case: 03h becomes 'c', whose key is 2Eh, so the word is 2E03h.
std::uint16_t ControlWord(std::uint8_t character) {
  switch (character) {
    case 0x00:
      return Word(0x03, 0x00);  // Ctrl+2 (Ctrl+@)
    case 0x08:
      return Word(kBackspaceScan, character);
    case 0x09:
      return Word(kTabScan, character);
    case 0x0A:
    case 0x0D:
      return Word(kEnterScan, character);
    case 0x1B:
      return Word(kEscapeScan, character);
    case 0x1C:
      return Word(kScanCodes['\\'], character);
    case 0x1D:
      return Word(kScanCodes[']'], character);
    case 0x1E:
      return Word(kScanCodes['6'], character);
    case 0x1F:
      return Word(kScanCodes['-'], character);
    default:
      return Word(kScanCodes['a' + character - 1], character);
  }
}

}  // namespace

// Relies on kF1 to kF12 being consecutive in PcKey.
std::optional<PcKey> FunctionKey(int number) {
  if (number < 1 || number > 12) return std::nullopt;
  return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + number - 1);
}

Modifiers XtermModifiers(int parameter) {
  // Parameter minus one is a bit mask: 5 gives 4 (Ctrl), 3 gives 2 (Alt), 6 gives 5 (Ctrl+Shift).
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

std::uint16_t KeyWord(PcKey key, Modifiers modifiers) {
  const int index = static_cast<int>(key);
  // Grey keys come before kF1, so the enum value indexes kGreyKeys directly, and the table must
  // follow PcKey's order.
  if (key < PcKey::kF1) {
    const GreyScanCodes codes = kGreyKeys[static_cast<std::size_t>(index)];
    // Alt clears the character to 00h, while plain and Ctrl keep E0h.
    if (modifiers.Alt) return Word(codes.Alt, 0x00);
    return Word(modifiers.Ctrl ? codes.Ctrl : codes.Plain, kGreyMark);
  }
  // For example, Ctrl+F5 is Word(62h, 00h) = 6200h.
  const FunctionScanCodes codes = FunctionScanCodesOf(index - static_cast<int>(PcKey::kF1));
  if (modifiers.Alt) return Word(codes.Alt, 0x00);
  if (modifiers.Ctrl) return Word(codes.Ctrl, 0x00);
  return Word(modifiers.Shift ? codes.Shift : codes.Plain, 0x00);
}

std::uint16_t KeypadWord(PcKey key) {
  // Up gives 48E0h from KeyWord and 4800h here.
  return KeyWord(key) & 0xFF00;
}

std::uint16_t CharacterWord(std::uint8_t character) {
  if (character < 0x20) return ControlWord(character);
  if (character == 0x7F) return Word(kBackspaceScan, character);  // Ctrl+Backspace
  // Above 7Fh the scan code is 0 and only the character is left.
  if (character > 0x7F) return character;
  return Word(kScanCodes[character], character);
}

std::optional<std::uint16_t> AltWord(char32_t character) {
  // Keeps to 21h through 7Eh, so the kScanCodes index stays within its 128 entries.
  if (character <= 0x20 || character >= 0x7F) return std::nullopt;
  const std::uint8_t scanCode = kScanCodes[character];
  // The top row's keys move up to 78h-83h with Alt, clear of the Alt+letter codes.
  if (scanCode >= 0x02 && scanCode <= 0x0D)
    return Word(static_cast<std::uint8_t>(scanCode + 0x76), 0x00);
  // Both cases give one word: 'a' and 'A' each give 1E00h.
  return Word(scanCode, 0x00);
}

}  // namespace inkpeek::terminal
