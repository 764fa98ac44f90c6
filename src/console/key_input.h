#pragma once
// Keystrokes as key codes. The only reader of the keyboard: the main loop, the
// help screen, the messages that wait for a key, and the line editor.

#include "console/key_code.h"
#include "platform/bios.h"

namespace inkpeek::console {

// A BIOS key word (scan code high, character low) as a key code; `enhanced`
// tells whether it came from the enhanced keyboard functions.
KeyCode TranslateKeyWord(std::uint16_t word, bool enhanced);

class KeyInput {
 public:
  explicit KeyInput(platform::Bios& bios) : bios_(bios) {}

  // Waits for a key; never returns 0.
  KeyCode ReadKey();
  // Waits until a key waits (true) or the terminal offers a new height
  // (false), which the main loop takes before the next key.
  bool WaitForKey();
  bool KeyAvailable();
  // The waiting key, or 0 when none is waiting.
  KeyCode PollKey();
  // The waiting key, left waiting; 0 when none is.
  KeyCode PeekKey();
  void FlushTypeahead();
  // Whether the program has been asked from outside to end; every read then
  // gives Esc.
  bool QuitRequested() const;
  // The Insert state, as the shift flags hold it now.
  bool InsertActive() const;

 private:
  bool EnhancedKeyboard() const;

  platform::Bios& bios_;
};

}  // namespace inkpeek::console
