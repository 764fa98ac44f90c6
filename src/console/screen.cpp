/*
 * TextWriter walks a run byte by byte. It works out each byte's display width, skips what lies
 * left of the horizontal offset, and writes the rest as repeated cells through the adapter until
 * the last column. The text-area operations all act on the window that TextArea builds from row 1,
 * RowsPerPage and the last column, and they fill with the text attribute.
 */
#include "console/screen.h"

#include "base/characters.h"

namespace inkpeek::console {
namespace {
constexpr std::uint8_t kTab = 0x09;
}  // namespace

// Gives the number of blanks up to the next tab stop: a size of 8 at logical column 13 gives 8 -
// 13 % 8 = 3. A tab size of 0 gives width 0, so the tab takes no columns and nothing is written.
DisplayColumn Screen::TabWidth(DisplayColumn logical) const {
  const DisplayColumn size = settings_.TabSize;
  if (logical == 0 || size == 0) return size;
  return size - logical % size;
}

RunEnd Screen::TextWriter(const TextRun& run, const std::uint8_t* text, std::size_t count, int row,
                          int column, Attribute attribute) {
  int screenColumn = column;
  DisplayColumn logical = run.LogicalColumn;
  const DisplayColumn offset = run.Skipped;
  const int lastColumn = LastColumn();
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t ch = text[i];
    const bool expanded = ch == kTab && run.TabExpansion;
    DisplayColumn width = 1;
    if (expanded) {
      ch = kBlank;
      width = TabWidth(logical);
    }
    // With offset 10 and tab size 8, a tab at column 6 reaches 8 and is passed over. A tab at
    // column 8 reaches 16, so it is drawn from 10 as TabWidth(10) = 6 blanks.
    if (logical < offset) {
      if (width <= offset - logical) {
        logical += width;
        continue;
      }
      // Only a tab reaches past the offset: draw its visible rest, up to the same stop.
      logical = offset;
      width = TabWidth(logical);
    }
    // The non-printable colour applies only to bytes shown as their glyph; an expanded tab is only
    // blanks.
    const bool nonPrintable = !expanded && !IsPrintable(ch);
    const Attribute cellAttribute =
        run.NonPrintable.On && nonPrintable ? run.NonPrintable.Attr : attribute;
    if (width > 0 && screenColumn <= lastColumn) {
      // A tab that meets the right edge is written only up to the last column.
      const auto cells =
          std::min<DisplayColumn>(width, static_cast<DisplayColumn>(lastColumn + 1 - screenColumn));
      adapter_.SetCursorPosition(static_cast<std::uint8_t>(row),
                                 static_cast<std::uint8_t>(screenColumn));
      adapter_.WriteCharacters(ch, cellAttribute, static_cast<std::uint16_t>(cells));
    }
    screenColumn += static_cast<int>(width);
    // When the run is cut, the logical column returned is the start of the last character reached,
    // since the callers stop there anyway.
    if (screenColumn > lastColumn) break;
    logical += width;
  }
  return RunEnd{screenColumn, logical};
}

int Screen::WriteGlyphs(std::string_view text, int row, int column, Attribute attribute) {
  return TextWriter(kGlyphRun, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), row,
                    column, attribute)
      .Column;
}

void Screen::ClearRow(int row, Attribute attribute) {
  adapter_.SetCursorPosition(static_cast<std::uint8_t>(row), 0);
  adapter_.WriteCharacters(kBlank, attribute, static_cast<std::uint16_t>(adapter_.Columns()));
}

platform::Window Screen::TextArea() const {
  return platform::Window{1, 0, layout_.RowsPerPage, static_cast<std::uint8_t>(LastColumn())};
}

void Screen::ClearTextArea() {
  // A scroll of 0 lines is used here to blank the whole text area.
  adapter_.ScrollDown(0, settings_.TextAttr, TextArea());
}
void Screen::ScrollTextAreaDown() {
  adapter_.ScrollDown(1, settings_.TextAttr, TextArea());
}
void Screen::ScrollTextAreaUp() {
  adapter_.ScrollUp(1, settings_.TextAttr, TextArea());
}

}  // namespace inkpeek::console
