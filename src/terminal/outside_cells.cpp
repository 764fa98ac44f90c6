// Characters of UTF-8 text that the code page lacks, on the terminal. A cell
// shows its character, with the marks joined to it, where the terminal gives
// it the columns the adapter did; anything else (a non-UTF-8 locale, a
// character the terminal measures otherwise, a wide character without its
// second column) shows one placeholder per column, so the columns after it stay
// where they belong.

#include <algorithm>
#include <cwchar>

#include "terminal/screen_painter.h"

namespace inkpeek::terminal {
bool ScreenPainter::ShowsWide(const platform::VideoAdapter& adapter, int row, int column) const {
  if (column < 0 || column + 1 >= paintedColumns_) return false;
  const std::uint16_t number = adapter.CellAt(row, column).Outside;
  return unicodeLocale_ && number > platform::Cell::kSecondColumn &&
         adapter.CellAt(row, column + 1).Outside == platform::Cell::kSecondColumn &&
         ::wcwidth(static_cast<wchar_t>(adapter.OutsideCharacterAt(number).Base)) == 2;
}

void ScreenPainter::PaintOutside(const platform::VideoAdapter& adapter, int row, int column,
                                 bool blinking) {
  const platform::Cell& cell = adapter.CellAt(row, column);
  const wchar_t placeholder[2] = {unicodeLocale_ ? L'\uFFFD' : L'?', L'\0'};
  if (cell.Outside == platform::Cell::kSecondColumn) {
    if (ShowsWide(adapter, row, column - 1)) return;  // the wide character covers it
    const bool ownsFirst =
        column > 0 && adapter.CellAt(row, column - 1).Outside > platform::Cell::kSecondColumn;
    const wchar_t blank[2] = {L' ', L'\0'};
    Put(row, column, cell.Attr, blinking, ownsFirst ? placeholder : blank, false);
    return;
  }
  const platform::OutsideCharacter& character = adapter.OutsideCharacterAt(cell.Outside);
  const bool wide = column + 1 < adapter.Columns() &&
                    adapter.CellAt(row, column + 1).Outside == platform::Cell::kSecondColumn;
  const bool fits = wide ? ShowsWide(adapter, row, column)
                         : unicodeLocale_ && ::wcwidth(static_cast<wchar_t>(character.Base)) == 1;
  if (!fits) {
    Put(row, column, cell.Attr, blinking, placeholder, false);
    return;
  }
  const wchar_t text[4] = {static_cast<wchar_t>(character.Base),
                           static_cast<wchar_t>(character.Marks[0]),
                           static_cast<wchar_t>(character.Marks[1]), L'\0'};
  Put(row, column, cell.Attr, blinking, text, false);
}

}  // namespace inkpeek::terminal
