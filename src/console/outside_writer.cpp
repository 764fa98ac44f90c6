#include "console/character_width.h"
#include "console/screen.h"

namespace inkpeek::console {

int Screen::OutsideWriter(const platform::OutsideCharacter& character, int width,
                          std::uint8_t standIn, int row, int column, Attribute attribute) {
  const DisplayColumn offset = view_.Column;
  const DisplayColumn logical = LogicalColumn;
  const auto columns = static_cast<DisplayColumn>(width);
  LogicalColumn = logical + columns;
  if (logical + columns <= offset) return column;
  // Only the columns right of the offset and left of the edge show.
  const DisplayColumn hidden = logical < offset ? offset - logical : 0;
  const int shown = static_cast<int>(columns - hidden);
  const int room = LastColumn() + 1 - column;
  adapter_.setCursorPosition(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column));
  if (hidden == 0 && shown <= room) {
    adapter_.writeOutside(character, standIn, attribute, width);
  } else if (room > 0) {
    adapter_.writeOutside(platform::OutsideCharacter{kPlaceholderCharacter, {}}, standIn, attribute,
                          1);
  }
  return column + shown;
}

}  // namespace inkpeek::console
