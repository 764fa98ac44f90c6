/*
 * Maps a code point to its terminal room from utf8proc's category and width tables.
 */
#include "console/character_width.h"

#include <utf8proc.h>

namespace inkpeek::console {

CharacterRoom RoomOf(char32_t character) {
  const utf8proc_property_t* property =
      utf8proc_get_property(static_cast<utf8proc_int32_t>(character));
  // The category is checked first, so a control or unassigned point is a placeholder whatever its
  // width.
  switch (static_cast<utf8proc_category_t>(property->category)) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return CharacterRoom::kPlaceholder;
    default:
      break;
  }
  switch (property->charwidth) {
    case 0:
      return CharacterRoom::kJoins;
    case 2:
      return CharacterRoom::kTwo;
    // Any width other than 0 or 2 counts as one column.
    default:
      return CharacterRoom::kOne;
  }
}

}  // namespace inkpeek::console
