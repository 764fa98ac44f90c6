#include "console/line_editor.h"

#include <algorithm>
#include <cstring>

#include "base/characters.h"
#include "console/edit_field.h"

namespace inkpeek::console {
namespace {

void ClearField(console::Screen& screen, Attribute attribute, std::uint8_t row, std::uint8_t column,
                int width) {
  platform::VideoAdapter& adapter = screen.Adapter();
  adapter.SetCursorPosition(row, column);
  adapter.WriteCharacters(kBlank, attribute, static_cast<std::uint16_t>(width));
}

// One cell per character: no key types a tab, but a caller's initial text may
// hold one, and expanded it would run past the field and move the characters
// away from the cursor's cells.
void DrawField(console::Screen& screen, Attribute attribute, const EditField& field,
               std::uint8_t row, std::uint8_t column, int width) {
  screen.TextWriter(kGlyphRun, field.Shown(), static_cast<std::size_t>(width), row, column,
                    attribute);
  const int cursorColumn = column + field.Cursor() - field.FirstShown();
  screen.Adapter().SetCursorPosition(row, static_cast<std::uint8_t>(cursorColumn));
}

void ActOn(EditField& field, KeyCode key, bool insert, std::uint8_t mode) {
  if (!field.Editable()) return;
  switch (key) {
    case key::kRight:
      return field.Right();
    case key::kLeft:
      return field.Left();
    case key::kHome:
      return field.Home();
    case key::kEnd:
      return field.End();
    case key::kCtrlEnd:
      return field.DeleteToEnd();
    case key::kDelete:
      return field.Delete();
    case key::kBackspace:
      return field.Backspace();
    case key::kTab:
      return;
    default:
      break;
  }
  if (key::IsExtended(key)) return;
  if ((mode & edit_mode::kDigitsOnly) != 0 && !IsDigit(key)) return;
  field.Type(static_cast<std::uint8_t>(key), insert);
}

}  // namespace

KeyCode LineEditor::EditLine(std::uint8_t* buffer, std::uint8_t maxLength, std::uint8_t fieldWidth,
                             std::uint8_t row, std::uint8_t column, std::uint8_t mode) {
  // The field is never wider than the text it can hold, and has at least one
  // cell unless it can hold no text at all (then it takes no characters).
  const int width = std::clamp<int>(fieldWidth, std::min<int>(1, maxLength), maxLength);
  const Attribute attribute = settings_.MessageAttr;
  ClearField(screen_, attribute, row, column, width);
  modes_.ShowCursor(row, column);
  EditField field(buffer, maxLength, width);
  for (;;) {
    DrawField(screen_, attribute, field, row, column, width);
    const KeyCode key = keys_.ReadKey();
    // Read after every key, so that the Insert key switches the mode for the
    // next character typed.
    const bool insert = keys_.InsertActive();
    if (key == key::kEnter || key == key::kEscape) {
      modes_.HideCursor();
      TrimTrailingBlanks(buffer);
      return key;
    }
    ActOn(field, key, insert, mode);
  }
}

}  // namespace inkpeek::console
