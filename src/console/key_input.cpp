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
  return (bios_.DataArea.Byte(platform::bda::kKeyboardFlags) & platform::bda::kEnhancedKeyboard) !=
         0;
}

KeyCode KeyInput::ReadKey() {
  const bool enhanced = EnhancedKeyboard();
  return TranslateKeyWord(bios_.Keyboard.Read(enhanced), enhanced);
}

bool KeyInput::WaitForKey() {
  while (!KeyAvailable()) {
    if (bios_.Adapter.HeightOffered()) return false;
    bios_.Keyboard.AwaitSource();
  }
  return true;
}

bool KeyInput::KeyAvailable() {
  return bios_.Keyboard.Check(EnhancedKeyboard()).has_value();
}

KeyCode KeyInput::PeekKey() {
  const bool enhanced = EnhancedKeyboard();
  const auto word = bios_.Keyboard.Check(enhanced);
  return word ? TranslateKeyWord(*word, enhanced) : 0;
}

KeyCode KeyInput::PollKey() {
  return KeyAvailable() ? ReadKey() : 0;
}

// Throws away what was typed while the previous command ran. Keys that came
// in the same read as the last key taken were typed together with it (a wheel
// notch, a paste): they stay.
void KeyInput::FlushTypeahead() {
  while (KeyAvailable() && !bios_.Keyboard.WaitingKeyCameWithLastTaken() &&
         bios_.Keyboard.DiscardWaitingKey()) {
  }
}

bool KeyInput::QuitRequested() const {
  return bios_.Keyboard.QuitRequested();
}

bool KeyInput::InsertActive() const {
  return (bios_.Keyboard.ShiftFlags() & platform::bda::kInsertActive) != 0;
}

}  // namespace inkpeek::console
