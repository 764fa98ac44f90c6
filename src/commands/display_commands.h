#pragma once
// The commands that change how the text looks: hues on or off (H), tab
// expansion (T), the tab size (S) and the colours (F1 to F6, F9). All but T
// are saved into the program file at exit. The number of rows (R) is in
// row_mode.h.

#include <cstdint>
#include <optional>

#include "base/settings_block.h"
#include "commands/redraw.h"
#include "console/bars.h"
#include "console/line_editor.h"
#include "document/view.h"

namespace inkpeek::commands {

class DisplayCommands {
 public:
  DisplayCommands(Settings& settings, document::View& view, console::Bars& bars,
                  console::LineEditor& editor)
      : settings_(settings), view_(view), bars_(bars), editor_(editor) {}

  Redraw ToggleHues();
  Redraw ToggleTabs();
  Redraw SetTabSize();
  // F1 to F6: the next foreground (F1, F3, F5) or background (F2, F4, F6) of
  // the text, the messages and the found line.
  template <Attribute SettingsBlock::*Which, bool Background>
  Redraw NextColour() {
    return StepColour(Which, Background);
  }
  Redraw DefaultColours();

 private:
  Redraw StepColour(Attribute SettingsBlock::*which, bool background);

  Settings& settings_;
  document::View& view_;
  console::Bars& bars_;
  console::LineEditor& editor_;
};

// The tab size an entry of one or two digits gives (0 to 59); none for an
// entry that does not start with a digit, which leaves the tab size alone.
std::optional<std::uint8_t> TabSizeFromEntry(const std::uint8_t* entry);

}  // namespace inkpeek::commands
