#include "console/character_width.h"

#include <utf8proc.h>

namespace inkpeek::console {

CharacterRoom RoomOf(char32_t character) {
  const auto code = static_cast<utf8proc_int32_t>(character);
  switch (utf8proc_category(code)) {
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
  switch (utf8proc_charwidth(code)) {
    case 0:
      return CharacterRoom::kJoins;
    case 2:
      return CharacterRoom::kTwo;
    default:
      return CharacterRoom::kOne;
  }
}

}  // namespace inkpeek::console
