#include "commands/row_mode.h"

namespace inkpeek::commands {

Redraw RowMode::ToggleRowMode() {
  if (p_.layout.ExtraRows > 0) {
    p_.modes.SetColourTextMode();
  } else if (!p_.modes.SetFont8x8Mode()) {
    p_.modes.SetColourTextMode();
  }
  p_.modes.DetectRows();
  p_.view.Position = document::ViewPosition{};
  p_.file.DecideLineEnds();
  p_.rebuild.Rebuild();
  // The saved positions are forgotten with the page size they were saved in.
  p_.navigation.ForgetBookmark();
  p_.find.LReturnPointValid = false;
  return p_.navigation.ColumnOne() | Redraw::kEverything | Redraw::kNewIndex;
}

}  // namespace inkpeek::commands
