#pragma once
// The view: where it stands in the file, and the screen column lines start at.

#include <cstdint>

#include "document/view_position.h"

namespace inkpeek::document {

struct View {
  ViewPosition Position;
  // 1 (the margin) while the view is not scrolled sideways, 0 once it is.
  std::uint8_t FirstTextColumn = 1;
};

}  // namespace inkpeek::document
