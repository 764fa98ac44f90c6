#pragma once
// R: 25 rows or as many as the 8x8 font gives, where the adapter has that
// font. The page size changes with it, so the page index is built again and
// the view goes back to the top of the file.

#include "base/layout.h"
#include "commands/find_state.h"
#include "commands/index_rebuild.h"
#include "commands/navigation.h"
#include "commands/redraw.h"
#include "console/display_modes.h"
#include "document/view.h"
#include "document/viewed_file.h"

namespace inkpeek::commands {

class RowMode {
 public:
  struct ModesAndIndex {
    const inkpeek::Layout& Layout;
    console::DisplayModes& Modes;
    document::View& View;
    document::ViewedFile& File;
    IndexRebuild& Rebuild;
    commands::Navigation& Navigation;
    FindState& Find;
  };

  explicit RowMode(ModesAndIndex parts) : p_(parts) {}

  Redraw ToggleRowMode();

 private:
  ModesAndIndex p_;
};

}  // namespace inkpeek::commands
