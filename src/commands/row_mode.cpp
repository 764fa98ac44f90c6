#include "commands/row_mode.h"

namespace inkpeek::commands {

Redraw RowMode::ToggleRowMode() {
  if (p_.Layout.ExtraRows > 0) {
    p_.Modes.SetColourTextMode();
  } else if (!p_.Modes.SetFont8x8Mode()) {
    p_.Modes.SetColourTextMode();
  }
  p_.Modes.DetectRows();
  p_.View.Position = document::ViewPosition{};
  p_.File.DecideLineEnds();
  p_.Rebuild.Rebuild();
  // The saved positions are forgotten with the page size they were saved in.
  p_.Navigation.ForgetBookmark();
  p_.Find.LReturnPointValid = false;
  return p_.Navigation.ColumnOne() | Redraw::kEverything | Redraw::kNewIndex;
}

}  // namespace inkpeek::commands
