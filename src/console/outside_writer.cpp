/*
 * Draws one character of a UTF-8 line that the code page lacks. It keeps the same screen and
 * logical column bookkeeping as TextWriter, so runs of bytes and outside characters can follow one
 * another on a row.
 */
#include "console/character_width.h"
#include "console/screen.h"

namespace inkpeek::console {

RunEnd Screen::OutsideWriter(const TextRun& run, const platform::OutsideCharacter& character,
                             int width, std::uint8_t standIn, int row, int column,
                             Attribute attribute) {
  const DisplayColumn offset = run.Skipped;
  const DisplayColumn logical = run.LogicalColumn;
  const auto columns = static_cast<DisplayColumn>(width);
  const RunEnd end{column, logical + columns};
  // The character lies wholly left of the offset, so nothing is drawn: the screen column stays
  // where it is and only the logical column moves on.
  if (logical + columns <= offset) return end;
  // Only the columns right of the offset and left of the edge show.
  const DisplayColumn hidden = logical < offset ? offset - logical : 0;
  const int shown = static_cast<int>(columns - hidden);
  const int room = LastColumn() + 1 - column;
  adapter_.SetCursorPosition(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
  // A wide character that is split shows only the placeholder, in one cell. With width 2, logical
  // 9 and offset 10, hidden is 1 and shown is 1. If the same character sits at the last column,
  // room is 1 and shown is 2.
  if (hidden == 0 && shown <= room) {
    adapter_.WriteOutside(character, standIn, attribute, width);
  } else if (room > 0) {
    adapter_.WriteOutside(platform::OutsideCharacter{kPlaceholderCharacter, {}}, standIn, attribute,
                          1);
  }
  // The column moves on by the visible width even past the edge, so the caller's check against
  // LastColumn sees that the run was cut.
  return RunEnd{column + shown, end.LogicalColumn};
}

}  // namespace inkpeek::console
