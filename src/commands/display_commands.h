#pragma once
// The commands that change how the text looks: hues on or off (H), tab
// expansion (T), the tab size (S), the colours (F1 to F6, F9) and the number
// of rows (R). All but T and R are saved into the program file at exit.

#include "base/layout.h"
#include "base/settings_block.h"
#include "commands/find_state.h"
#include "commands/navigation.h"
#include "console/bars.h"
#include "console/display_modes.h"
#include "console/line_editor.h"
#include "console/page_renderer.h"
#include "console/screen.h"
#include "document/page_index.h"
#include "document/view.h"

namespace inkpeek::commands {

class DisplayCommands {
 public:
  struct SettingsViewAndScreen {
    Settings& settings;
    console::Bars& bars;
    console::PageRenderer& renderer;
    console::Screen& screen;
    console::DisplayModes& modes;
    Layout& layout;
    document::View& view;
    document::PageIndex& index;
    document::ViewedFile& file;
    Navigation& navigation;
    FindState& find;
    console::LineEditor& editor;
    console::KeyInput& keys;
    const platform::Timer& timer;
  };

  explicit DisplayCommands(SettingsViewAndScreen parts) : p_(parts) {}

  void ToggleHues();
  void ToggleTabs();
  void SetTabSize();
  // F1 to F6: the next foreground (F1, F3, F5) or background (F2, F4, F6) of
  // the text, the messages and the found line.
  void NextTextForeground();
  void NextTextBackground();
  void NextMessageForeground();
  void NextMessageBackground();
  void NextFindForeground();
  void NextFindBackground();
  void DefaultColours();
  void ToggleRowMode();
  // The page index built again from the file's start for the current page size.
  void RebuildIndex();

 private:
  void RedrawAll();
  void StepColour(Attribute SettingsBlock::*which, bool background);

  SettingsViewAndScreen p_;
};

// The position with the same top line and column on pages of `pageSize` lines.
document::ViewPosition AtTopLine(const document::ViewPosition& old, std::uint8_t pageSize);

// The tab size an entry of one or two digits gives (0 to 59); none for an
// entry that does not start with a digit, which leaves the tab size alone.
std::optional<std::uint8_t> TabSizeFromEntry(const std::uint8_t* entry);

}  // namespace inkpeek::commands
