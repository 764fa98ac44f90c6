#pragma once
// The commands that change how the text looks: hues on or off (H), tab
// expansion (T), the tab size (S), the colours (F1 to F6, F9) and the number
// of rows (R). All but T and R are saved into the program file at exit.

#include "console/display_modes.h"
#include "console/layout.h"
#include "console/screen.h"
#include "document/navigation.h"
#include "document/page_index.h"
#include "document/view.h"
#include "hue/page_renderer.h"
#include "search/find_state.h"
#include "search/line_editor.h"
#include "shell/bars.h"
#include "shell/settings_block.h"

namespace inkpeek::shell {

class DisplayCommands {
 public:
  struct Parts {
    Settings& settings;
    Bars& bars;
    hue::PageRenderer& renderer;
    console::Screen& screen;
    console::DisplayModes& modes;
    console::Layout& layout;
    document::View& view;
    document::PageIndex& index;
    document::ViewedFile& file;
    document::Navigation& navigation;
    search::FindState& find;
    search::LineEditor& editor;
    console::KeyInput& keys;
    const platform::Timer& timer;
  };

  explicit DisplayCommands(Parts parts) : p_(parts) {}

  void ToggleHues();
  void ToggleTabs();
  void SetTabSize();
  void CycleColour(std::uint8_t scanCode);
  void DefaultColours();
  void ToggleRowMode();
  // When the terminal has changed height: the layout for the new height, the
  // page index for its page size, and the view, the bookmark and the Alt-L
  // return point at the top lines they had.
  void FollowNewHeight();

 private:
  void RedrawAll();
  void RebuildIndex();
  ViewPosition AtTopLine(const ViewPosition& old) const;

  Parts p_;
};

// The tab size an entry of one or two digits gives (0 to 59); none for an
// entry that does not start with a digit, which leaves the tab size alone.
std::optional<std::uint8_t> TabSizeFromEntry(const std::uint8_t* entry);

}  // namespace inkpeek::shell
