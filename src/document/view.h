#pragma once
// The view: where it stands in the file, the screen column lines start at, and
// how its lines are shown.

#include <cstdint>

#include "document/view_position.h"

namespace inkpeek::document {

struct View {
  ViewPosition Position;
  // 1 (the margin) while the view is not scrolled sideways, 0 once it is.
  std::uint8_t FirstTextColumn = 1;
  bool TabExpansion = true;  // tabs to the next stop, or their glyph
  // The found line of a find that highlights, shown wholly in the find attribute.
  bool FoundLineHighlight = false;
  LineNumber FoundLineNumber = 0;
};

}  // namespace inkpeek::document
