#pragma once
// The one-line input field of the prompts (the find text, the tab size). It
// takes over the keyboard until Enter or Esc and draws only its own field;
// the caller shows the prompt before and restores the command bar after.

#include <cstddef>
#include <cstdint>

#include "base/settings_block.h"
#include "console/display_modes.h"
#include "console/key_code.h"
#include "console/key_input.h"
#include "console/screen.h"

namespace inkpeek::console {

namespace edit_mode {
inline constexpr std::uint8_t kAnyCharacter = 0x00;
inline constexpr std::uint8_t kDigitsOnly = 0x01;
}  // namespace edit_mode

class LineEditor {
 public:
  LineEditor(console::KeyInput& keys, console::Screen& screen, console::DisplayModes& modes,
             const SettingsBlock& settings)
      : keys_(keys), screen_(screen), modes_(modes), settings_(settings) {}

  // Edits the NUL-terminated text in `buffer` in place, in a field of
  // `fieldWidth` cells at (row, column) that scrolls when `maxLength` is wider.
  // `buffer` has room for `maxLength` characters and holds a NUL at index
  // `maxLength`. Returns key::kEnter or key::kEscape; either way the buffer
  // then holds the edited text without trailing blanks and the cursor is hidden.
  KeyCode EditLine(std::uint8_t* buffer, std::uint8_t maxLength, std::uint8_t fieldWidth,
                   std::uint8_t row, std::uint8_t column, std::uint8_t mode);

 private:
  console::KeyInput& keys_;
  console::Screen& screen_;
  console::DisplayModes& modes_;
  const SettingsBlock& settings_;
};

}  // namespace inkpeek::console
