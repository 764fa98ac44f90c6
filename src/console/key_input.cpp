#include "console/key_input.h"

namespace inkpeek::console {

KeyCode TranslateKeyWord(std::uint16_t word, bool enhanced) {
  const std::uint8_t character = word & 0xFF;
  const std::uint8_t scanCode = word >> 8;
  if (word == 0x00E0) return 0x00E0;  // E0h typed with Alt and the keypad
  if ((enhanced && character == 0xE0) || character == 0x00) {
    return static_cast<KeyCode>(0x0100 | scanCode);
  }
  return character;
}

bool KeyInput::EnhancedKeyboard() const {
  // Read afresh on every call, as the BIOS flags can change.
  return (bios_.dataArea.byte(platform::bda::kKeyboardFlags) & platform::bda::kEnhancedKeyboard) !=
         0;
}

KeyCode KeyInput::ReadKey() {
  const bool enhanced = EnhancedKeyboard();
  return TranslateKeyWord(bios_.keyboard.read(enhanced), enhanced);
}

bool KeyInput::WaitForKey() {
  while (!KeyAvailable()) {
    if (bios_.adapter.heightOffered()) return false;
    bios_.keyboard.awaitSource();
  }
  return true;
}

bool KeyInput::KeyAvailable() {
  return bios_.keyboard.check(EnhancedKeyboard()).has_value();
}

KeyCode KeyInput::PeekKey() {
  const bool enhanced = EnhancedKeyboard();
  const auto word = bios_.keyboard.check(enhanced);
  return word ? TranslateKeyWord(*word, enhanced) : 0;
}

KeyCode KeyInput::PollKey() {
  return KeyAvailable() ? ReadKey() : 0;
}

// Throws away what was typed while the previous command ran. Keys that came
// in the same read as the last key taken were typed together with it (a wheel
// notch, a paste): they stay.
void KeyInput::FlushTypeahead() {
  while (KeyAvailable() && !bios_.keyboard.waitingKeyCameWithLastTaken() &&
         bios_.keyboard.discardWaitingKey()) {
  }
}

bool KeyInput::QuitRequested() const {
  return bios_.keyboard.quitRequested();
}

bool KeyInput::InsertActive() const {
  return (bios_.keyboard.shiftFlags() & platform::bda::kInsertActive) != 0;
}

}  // namespace inkpeek::console
