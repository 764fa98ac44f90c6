/*
 * Trims trailing blanks in place by scanning back from strlen and writing a new NUL.
 */
#include "console/edit_field.h"

namespace inkpeek::console {

std::size_t TrimTrailingBlanks(std::uint8_t* text) {
  std::size_t length = std::strlen(reinterpret_cast<const char*>(text));
  while (length > 0 && text[length - 1] == kBlank) --length;
  text[length] = 0;
  return length;
}

}  // namespace inkpeek::console
