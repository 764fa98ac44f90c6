/*
 * Removes trailing edit-field blanks from a NUL-terminated byte string in place.
 */
#include "search/edit_field.h"

namespace inkpeek::search {

std::size_t TrimTrailingBlanks(std::uint8_t* text) {
  std::size_t length = std::strlen(reinterpret_cast<const char*>(text));
  while (length > 0 && text[length - 1] == kEditBlank) --length;
  // The new terminator is written even when nothing was trimmed, so an all-blank text becomes
  // empty with length 0.
  text[length] = 0;
  return length;
}

}  // namespace inkpeek::search
