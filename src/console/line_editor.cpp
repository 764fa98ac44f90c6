#include "console/line_editor.h"

#include <algorithm>
#include <cstring>

#include "base/characters.h"

namespace inkpeek::console {
namespace {

constexpr std::uint8_t kBlank = 0x20;

// The text being edited and where the field shows it. Positions are 1-based;
// while the edit runs, the positions after the text up to the maximum length
// hold blanks, so every position can be shown and typed over.
class Field {
 public:
  Field(std::uint8_t* buffer, int maxLength, int width)
      : buffer_(buffer),
        max_(maxLength),
        width_(width),
        length_(static_cast<int>(std::find(buffer, buffer + maxLength, 0) - buffer)) {
    std::fill(buffer_ + length_, buffer_ + max_, kBlank);
  }

  int Cursor() const { return cursor_; }
  int FirstShown() const { return firstShown_; }
  const std::uint8_t* Shown() const { return &At(firstShown_); }
  bool Editable() const { return max_ > 0; }

  void Right() {
    if (cursor_ > length_ || cursor_ == max_) return;
    ++cursor_;
    if (cursor_ > RightEdge()) ++firstShown_;
  }

  void Left() {
    if (cursor_ == 1) return;
    --cursor_;
    if (cursor_ < firstShown_) --firstShown_;
  }

  void Home() { cursor_ = firstShown_ = 1; }

  void End() {
    cursor_ = length_ == max_ ? max_ : length_ + 1;
    if (cursor_ > RightEdge()) firstShown_ += cursor_ - RightEdge();
  }

  void DeleteToEnd() {
    length_ = cursor_ - 1;
    std::fill(&At(cursor_), buffer_ + max_, kBlank);
  }

  void Delete() {
    if (cursor_ > length_) return;
    std::memmove(&At(cursor_), &At(cursor_ + 1), static_cast<std::size_t>(length_ - cursor_));
    At(length_) = kBlank;
    --length_;
  }

  void Backspace() {
    if (cursor_ == 1) return;
    Left();
    Delete();
  }

  void Type(std::uint8_t character, bool insert) {
    // Inserting into a full text pushes its last character out.
    if (insert && cursor_ < max_) {
      std::memmove(&At(cursor_ + 1), &At(cursor_), static_cast<std::size_t>(max_ - cursor_));
      if (length_ < max_) ++length_;
    }
    if (cursor_ > length_ && length_ < max_) ++length_;
    At(cursor_) = character;
    // On the last position the cursor stays, so more characters replace it.
    Right();
  }

 private:
  std::uint8_t& At(int position) { return buffer_[position - 1]; }
  const std::uint8_t& At(int position) const { return buffer_[position - 1]; }
  int RightEdge() const { return firstShown_ + width_ - 1; }

  std::uint8_t* buffer_;
  int max_;
  int width_;
  int length_;
  int cursor_ = 1;
  int firstShown_ = 1;
};

void ClearField(console::Screen& screen, Attribute attribute, std::uint8_t row, std::uint8_t column,
                int width) {
  platform::VideoAdapter& adapter = screen.Adapter();
  adapter.setCursorPosition(row, column);
  adapter.writeCharacters(kBlank, attribute, static_cast<std::uint16_t>(width));
}

// One cell per character: no key types a tab, but a caller's initial text may
// hold one, and expanded it would run past the field and move the characters
// away from the cursor's cells.
void DrawField(console::Screen& screen, Attribute attribute, const Field& field, std::uint8_t row,
               std::uint8_t column, int width) {
  const bool expanding = screen.TabExpansion;
  screen.TabExpansion = false;
  screen.TextWriter(field.Shown(), static_cast<std::size_t>(width), row, column, attribute);
  screen.TabExpansion = expanding;
  const int cursorColumn = column + field.Cursor() - field.FirstShown();
  screen.Adapter().setCursorPosition(row, static_cast<std::uint8_t>(cursorColumn));
}

void ActOn(Field& field, KeyCode key, bool insert, std::uint8_t mode) {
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
  if (key::isExtended(key)) return;
  if ((mode & edit_mode::kDigitsOnly) != 0 && !isDigit(key)) return;
  field.Type(static_cast<std::uint8_t>(key), insert);
}

}  // namespace

std::size_t TrimTrailingBlanks(std::uint8_t* text) {
  std::size_t length = std::strlen(reinterpret_cast<const char*>(text));
  while (length > 0 && text[length - 1] == kBlank) --length;
  text[length] = 0;
  return length;
}

KeyCode LineEditor::EditLine(std::uint8_t* buffer, std::uint8_t maxLength, std::uint8_t fieldWidth,
                             std::uint8_t row, std::uint8_t column, std::uint8_t mode) {
  // The field is never wider than the text it can hold, and has at least one
  // cell unless it can hold no text at all (then it takes no characters).
  const int width = std::clamp<int>(fieldWidth, std::min<int>(1, maxLength), maxLength);
  const Attribute attribute = settings_.MessageAttr;
  ClearField(screen_, attribute, row, column, width);
  modes_.ShowCursor(row, column);
  Field field(buffer, maxLength, width);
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
