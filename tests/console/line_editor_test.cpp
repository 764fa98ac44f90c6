/*
 * Drives LineEditor::EditLine with scripted BIOS key words, then checks the buffer's text, the
 * returned key, the field's cells and attribute on row 24, and where the cursor stood at each key.
 * EditorRig builds a fresh Bios, Screen, KeyInput, DisplayModes and editor for each edit, and puts
 * guard bytes on both sides of the text's room so that any stray write shows. ScriptedKeys is
 * attached as the keyboard's key source: each time the editor waits, it records the cursor and
 * presses the next word. Keys turns a script with <Name> tokens into those words.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios.h"

namespace inkpeek::console {
namespace {

// What the user sees of the cursor while the editor waits for a key.
struct CursorSeen {
  bool Visible = false;
  int Row = 0;
  int Column = 0;
  // Start is the adapter's cursor start line; the Insert test expects a smaller value for the
  // taller cursor.
  std::uint8_t Start = 0;
};

// Presses one key each time the editor waits, so that the Insert key toggles
// the Insert state between keys as it does at a real keyboard.
class ScriptedKeys final : public platform::KeySource {
 public:
  ScriptedKeys(const platform::VideoAdapter& adapter, std::vector<std::uint16_t> words)
      : adapter_(adapter), words_(std::move(words)) {}

  void WaitForKeys(platform::BiosKeyboard& keyboard) override {
    // Every script here ends with Enter or Esc, so KeyboardClosed is thrown only if the editor
    // asks for more keys than the script holds.
    if (next_ == words_.size()) throw platform::KeyboardClosed();
    // The cursor is recorded before the key is pressed, so Seen gets one entry per scripted key,
    // showing where the cursor stood while the editor waited.
    seen_.push_back({adapter_.CursorVisible(), adapter_.CursorRow(), adapter_.CursorColumn(),
                     adapter_.CursorStart()});
    keyboard.Press(words_[next_++]);
  }
  void PollKeys(platform::BiosKeyboard&) override {}

  const std::vector<CursorSeen>& Seen() const { return seen_; }

 private:
  const platform::VideoAdapter& adapter_;
  std::vector<std::uint16_t> words_;
  std::size_t next_ = 0;
  std::vector<CursorSeen> seen_;
};

// BIOS key words: "<Name>" for a key without a character, any other byte for
// the key that types it.
std::vector<std::uint16_t> Keys(std::string_view script) {
  static const std::map<std::string_view, std::uint16_t> kNamed{
      {"Left", 0x4BE0}, {"Right", 0x4DE0}, {"Home", 0x47E0},  {"End", 0x4FE0}, {"CtrlEnd", 0x75E0},
      {"Del", 0x53E0},  {"BS", 0x0E08},    {"Ins", 0x52E0},   {"Tab", 0x0F09}, {"Up", 0x48E0},
      {"PgDn", 0x5100}, {"F1", 0x3B00},    {"Enter", 0x1C0D}, {"Esc", 0x011B}};
  std::vector<std::uint16_t> words;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '<') {
      // Traced for "<Up>" at i 0: close is 3, substr(1, 2) is "Up", and i becomes 3, so the loop's
      // ++i resumes after the '>'.
      const std::size_t close = script.find('>', i);
      words.push_back(kNamed.at(script.substr(i + 1, close - i - 1)));
      i = close;
      continue;
    }
    const auto character = static_cast<std::uint8_t>(script[i]);
    // E0h comes with scan code 0 (Alt and the keypad); with another scan code
    // it would be taken for a grey key.
    words.push_back(character == 0xE0 ? 0x00E0 : static_cast<std::uint16_t>(0x1000 | character));
  }
  return words;
}

// FieldWidth cells from Column show the text, and MaxLength bytes are its room; a width below
// MaxLength makes the view scroll.
struct Shape {
  std::uint8_t MaxLength;
  std::uint8_t FieldWidth;
  std::uint8_t Column;
  std::uint8_t Mode;
};

constexpr Shape kFindField{30, 30, 34, edit_mode::kAnyCharacter};
constexpr Shape kTabSizeField{2, 2, 11, edit_mode::kDigitsOnly};
// Only 4 of the 10 positions are visible, so typing past the fourth moves the view.
constexpr Shape kScrollingField{10, 4, 20, edit_mode::kAnyCharacter};

// The screen, keyboard and settings the editor works with; a fresh one per edit.
class EditorRig {
 public:
  static constexpr int kRow = 24;

  // Runs one edit of `initial` in `shape` with the keys of `script`.
  KeyCode Edit(const Shape& shape, std::string_view initial, std::string_view script) {
    // The buffer is MaxLength+3 bytes: a guard, the room, a zero at 1+MaxLength, and a guard. For
    // the find field that is 33 bytes, with guards at 0 and 32 and the zero at 31.
    buffer_.assign(shape.MaxLength + 3, kGuard);
    std::copy(initial.begin(), initial.end(), buffer_.begin() + 1);
    buffer_[1 + initial.size()] = 0;
    buffer_[1 + shape.MaxLength] = 0;
    shape_ = shape;
    keys_ = std::make_unique<ScriptedKeys>(Bios.Adapter, Keys(script));
    Bios.Keyboard.Attach(keys_.get());
    // data()+1 skips the front guard, so the editor is given exactly the room, followed by the
    // zero.
    return editor_.EditLine(buffer_.data() + 1, shape.MaxLength, shape.FieldWidth, kRow,
                            shape.Column, shape.Mode);
  }

  std::string Text() const { return reinterpret_cast<const char*>(buffer_.data() + 1); }
  // The buffer's bytes outside the text's room are never written.
  bool GuardsIntact() const {
    // The zero just after the room must survive as well, so a full 30-character text still ends
    // inside the buffer.
    return buffer_.front() == kGuard && buffer_[1 + shape_.MaxLength] == 0 &&
           buffer_.back() == kGuard;
  }
  std::string Field() const {
    std::string cells;
    for (int i = 0; i < shape_.FieldWidth; ++i) {
      cells += static_cast<char>(Bios.Adapter.CellAt(kRow, shape_.Column + i).Character);
    }
    return cells;
  }
  bool FieldInAttribute(Attribute attribute) const {
    for (int i = 0; i < shape_.FieldWidth; ++i) {
      if (Bios.Adapter.CellAt(kRow, shape_.Column + i).Attr != attribute) return false;
    }
    return true;
  }
  const std::vector<CursorSeen>& CursorsSeen() const { return keys_->Seen(); }
  // The cursor's cell within the field when the last key was read.
  int LastCursor() const { return CursorsSeen().back().Column - shape_.Column; }

  platform::Bios Bios;
  // Bios, ScreenLayout and ActiveSettings are declared before TextScreen, which is built from
  // them, and the private members come later still, so each one is constructed after everything it
  // is given.
  Layout ScreenLayout;
  SettingsBlock ActiveSettings;
  console::Screen TextScreen{Bios.Adapter, ActiveSettings, ScreenLayout};

 private:
  static constexpr std::uint8_t kGuard = 0xA5;

  console::KeyInput input_{Bios};
  console::DisplayModes modes_{Bios, ScreenLayout, TextScreen, false};
  LineEditor editor_{input_, TextScreen, modes_, ActiveSettings};
  std::unique_ptr<ScriptedKeys> keys_;
  std::vector<std::uint8_t> buffer_;
  Shape shape_{};
};

struct EditCase {
  std::string_view Name;
  Shape CursorShape;
  std::string_view Initial;
  std::string_view Script;
  std::string_view Text;  // the buffer afterwards
  KeyCode Result;
  std::string_view Field;  // the field as last drawn; blanks after it
  // Cursor counts from 0, so the editor's position 1 is cell 0.
  int Cursor;              // the cursor's cell in the field at the last key
};

// resize both pads with blanks and cuts a longer text to width: Padded("ab", 4) is "ab  ".
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(width, ' ');
  return padded;
}

const std::string kFull = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters

// Worked case: 32 characters typed into the 30-byte find field fill positions 1 to 29 with a to 2,
// then 3, 4 and 5 each replace position 30, leaving ...0125 with the cursor on cell 29. The
// scrolling field does the same with a room of 10, giving abcdefghil, and its 4 cells show
// positions 7 to 10, "ghil".
const EditCase kCases[] = {
    // The find field, any character.
    {"empty: Right does nothing until typed", kFindField, "", "<Right><Right><Enter>", "", 0x0D, "",
     0},
    {"Right stops just after the text", kFindField, "",
     "ab<Left><Left><Right><Right><Right><Enter>", "ab", 0x0D, "ab", 2},
    {"overwrite replaces, length unchanged", kFindField, "hello", "JE<Enter>", "JEllo", 0x0D,
     "JEllo", 2},
    {"typing just after the text appends", kFindField, "ab", "<End>cd<Enter>", "abcd", 0x0D, "abcd",
     4},
    {"insert mode shifts the rest right", kFindField, "world", "<Ins>hello <Enter>", "hello world",
     0x0D, "hello world", 6},
    {"inserting into a full text drops its last character", kFindField, kFull, "<Ins>X<Enter>",
     "Xabcdefghijklmnopqrstuvwxyz012", 0x0D, "Xabcdefghijklmnopqrstuvwxyz012", 1},
    {"on the last position characters replace it", kFindField, "",
     "abcdefghijklmnopqrstuvwxyz012345<Enter>", "abcdefghijklmnopqrstuvwxyz0125", 0x0D,
     "abcdefghijklmnopqrstuvwxyz0125", 29},
    {"inserting on the last position moves nothing", kFindField, kFull, "<End><Ins>!<Enter>",
     "abcdefghijklmnopqrstuvwxyz012!", 0x0D, "abcdefghijklmnopqrstuvwxyz012!", 29},
    {"Backspace and Left at position 1 change nothing", kFindField, "abc", "<BS><Left><Enter>",
     "abc", 0x0D, "abc", 0},
    {"Del just after the text changes nothing", kFindField, "abc", "<End><Del><Enter>", "abc", 0x0D,
     "abc", 3},
    {"Del takes the character under the cursor", kFindField, "abcd", "<Right><Del><Enter>", "acd",
     0x0D, "acd", 1},
    {"Backspace takes the character before the cursor", kFindField, "abcd",
     "<Right><Right><BS><Enter>", "acd", 0x0D, "acd", 1},
    {"Backspace at the end", kFindField, "abcd", "<End><BS><BS><Enter>", "ab", 0x0D, "ab", 2},
    {"Ctrl-End at position 1 empties the text", kFindField, "hello", "<CtrlEnd><Enter>", "", 0x0D,
     "", 0},
    {"Ctrl-End cuts from the cursor", kFindField, "hello world",
     "<Right><Right><Right><Right><Right><CtrlEnd><Enter>", "hello", 0x0D, "hello", 5},
    {"Home and End", kFindField, "abc", "<End>d<Home>x<Enter>", "xbcd", 0x0D, "xbcd", 1},
    {"End on a full text stays on the last position", kFindField, kFull, "<End><Enter>", kFull,
     0x0D, kFull, 29},
    {"Insert switches the mode for the next character", kFindField, "bd",
     "<Right><Ins>c<Ins>X<Enter>", "bcX", 0x0D, "bcX", 3},
    {"Tab and other extended keys are ignored", kFindField, "", "a<Tab><Up><F1><PgDn>b<Enter>",
     "ab", 0x0D, "ab", 2},
    {"control characters and bytes from 80h are entered", kFindField, "", "a\x01\x81\xE0<Enter>",
     "a\x01\x81\xE0", 0x0D, "a\x01\x81\xE0", 4},
    {"Esc returns the typed text, trimmed", kFindField, "", "ab  <Esc>", "ab", 0x1B, "ab", 4},
    {"a text of blanks comes back empty", kFindField, "", "   <Enter>", "", 0x0D, "", 3},
    {"leading blanks stay", kFindField, "", "  ab<Enter>", "  ab", 0x0D, "  ab", 4},
    // The tab-size field: digits only, two blanks of text to start with.
    {"tab size: End goes to position 2", kTabSizeField, "  ", "<End><Enter>", "", 0x0D, "", 1},
    {"tab size: Right moves from 1 to 2 and no further", kTabSizeField, "  ",
     "<Right><Right><Enter>", "", 0x0D, "", 1},
    {"tab size: Esc without typing", kTabSizeField, "  ", "<Esc>", "", 0x1B, "", 0},
    {"tab size: only digits are taken", kTabSizeField, "  ", "a 7.x3-<Enter>", "73", 0x0D, "73", 1},
    {"tab size: editing keys work", kTabSizeField, "  ", "12<Left><Del><Enter>", "2", 0x0D, "2", 0},
    {"tab size: a blank before a digit stays", kTabSizeField, "  ", "<Right>5<Enter>", " 5", 0x0D,
     " 5", 1},
    // A field narrower than its text scrolls.
    {"scrolling: typing moves the view", kScrollingField, "", "abcdefg<Enter>", "abcdefg", 0x0D,
     "efg", 3},
    {"scrolling: Home shows the start", kScrollingField, "", "abcdefg<Home><Enter>", "abcdefg",
     0x0D, "abcd", 0},
    {"scrolling: End shows the end", kScrollingField, "", "abcdefg<Home><End><Enter>", "abcdefg",
     0x0D, "efg", 3},
    {"scrolling: Left scrolls back", kScrollingField, "", "abcdefg<Left><Left><Left><Left><Enter>",
     "abcdefg", 0x0D, "defg", 0},
    {"scrolling: the last position", kScrollingField, "", "abcdefghijkl<Enter>", "abcdefghil", 0x0D,
     "ghil", 3},
    {"scrolling: Backspace scrolls back", kScrollingField, "",
     "abcde<Left><Left><Left><Left><BS><Enter>", "bcde", 0x0D, "bcde", 0},
};

// Each case gets a fresh rig, so no screen cell, Insert state or cursor carries over between
// cases.
TEST(LineEditorTest, KeySequences) {
  for (const EditCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    EditorRig rig;
    EXPECT_EQ(rig.Edit(c.CursorShape, c.Initial, c.Script), c.Result);
    EXPECT_EQ(rig.Text(), c.Text);
    EXPECT_EQ(rig.Field(), Padded(c.Field, c.CursorShape.FieldWidth));
    EXPECT_TRUE(rig.FieldInAttribute(rig.ActiveSettings.MessageAttr));
    EXPECT_EQ(rig.LastCursor(), c.Cursor);
    EXPECT_TRUE(rig.GuardsIntact());
    EXPECT_FALSE(rig.Bios.Adapter.CursorVisible());
  }
}

TEST(LineEditorTest, ClearsOnlyItsFieldInTheMessageColours) {
  EditorRig rig;
  // This is set before the edit, so the field's colour must come from the settings block the
  // editor was given.
  rig.ActiveSettings.MessageAttr = 0x4E;
  rig.Bios.Adapter.SetCursorPosition(EditorRig::kRow, 0);
  rig.Bios.Adapter.WriteCharacters('#', 0x07, 80);
  rig.Edit(kTabSizeField, "  ", "<Enter>");
  // The two initial blanks are drawn, though the text they stand for comes back empty after
  // trimming.
  EXPECT_EQ(rig.Field(), "  ");
  EXPECT_TRUE(rig.FieldInAttribute(0x4E));
  // The tab-size field covers columns 11 and 12, so its neighbours, 10 and 13, must keep the '#'
  // in 07h.
  for (const int column : {10, 13}) {
    EXPECT_EQ(rig.Bios.Adapter.CellAt(EditorRig::kRow, column), (platform::Cell{'#', 0x07, 0}));
  }
}

TEST(LineEditorTest, CursorFollowsTheEditAndKeepsItsShape) {
  EditorRig rig;
  rig.Edit(kFindField, "", "ab<Ins>c<Left><Enter>");
  const std::vector<CursorSeen>& seen = rig.CursorsSeen();
  ASSERT_EQ(seen.size(), 6u);
  // Each entry is taken before its key: 34 before a, 35 before b, 36 before Ins and again before
  // c, because Ins does not move the cursor, 37 after c is inserted, and 36 after Left.
  const int columns[] = {34, 35, 36, 36, 37, 36};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(seen[i].Visible);
    EXPECT_EQ(seen[i].Row, EditorRig::kRow);
    EXPECT_EQ(seen[i].Column, columns[i]);
    // The shape is chosen when the edit starts, with Insert off.
    EXPECT_EQ(seen[i].Start, seen[0].Start);
  }
}

TEST(LineEditorTest, CursorIsTallerWhenInsertIsOnAtTheStart) {
  EditorRig overwrite;
  overwrite.Edit(kFindField, "", "<Enter>");
  EditorRig insert;
  // The Insert flag in the BIOS data area is on before the edit begins.
  insert.Bios.DataArea.SetByte(platform::bda::kShiftFlags, platform::bda::kInsertActive);
  insert.Edit(kFindField, "", "ab<Enter>");
  EXPECT_LT(insert.CursorsSeen()[0].Start, overwrite.CursorsSeen()[0].Start);
  // Insert on from the start: typing inserts.
  EditorRig typing;
  typing.Bios.DataArea.SetByte(platform::bda::kShiftFlags, platform::bda::kInsertActive);
  typing.Edit(kFindField, "cd", "ab<Enter>");
  // a and b go in before "cd", which shifts right instead of being overwritten.
  EXPECT_EQ(typing.Text(), "abcd");
}

// The prompt is drawn whole, whatever was drawn before it.
TEST(LineEditorTest, DrawsWholeWithTheViewScrolledSideways) {
  EditorRig rig;
  // Seven characters fit the 30-cell field, so all of them show, and after Left the cursor sits on
  // the 'e' at cell 6.
  rig.Edit(kFindField, "", "find me<Left><Enter>");
  EXPECT_EQ(rig.Field(), Padded("find me", 30));
  EXPECT_EQ(rig.LastCursor(), 6);
}

// Found by fuzzing: an expanded tab ran past the field's end.
TEST(LineEditorTest, TabInTheInitialTextTakesOneCell) {
  EditorRig rig;
  rig.Bios.Adapter.SetCursorPosition(EditorRig::kRow, 0);
  rig.Bios.Adapter.WriteCharacters('#', 0x07, 80);
  rig.Edit(kTabSizeField, "\t", "<End><Enter>");
  // The tab takes one cell as its own byte instead of being expanded, and End puts the cursor just
  // after it, on cell 1.
  EXPECT_EQ(rig.Field(), "\t ");
  EXPECT_EQ(rig.LastCursor(), 1);
  // Column 13, to the right of the two-cell field at 11, keeps its '#'.
  EXPECT_EQ(rig.Bios.Adapter.CellAt(EditorRig::kRow, 13), (platform::Cell{'#', 0x07, 0}));
}

}  // namespace
}  // namespace inkpeek::console
