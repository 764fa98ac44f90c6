#pragma once
// The one-page summary of the commands, shown in 25 lines on a colour adapter,
// until any key; the view comes back exactly as it was.

#include <cstdint>
#include <string_view>

#include "base/layout.h"
#include "base/settings_block.h"
#include "commands/redraw.h"
#include "console/bars.h"
#include "console/display_modes.h"
#include "console/key_input.h"
#include "console/screen.h"

namespace inkpeek::commands {

struct HelpEntry {
  std::uint8_t Column;
  std::uint8_t Row;
  std::string_view Text;
};

class HelpScreen {
 public:
  struct ScreenAndKeys {
    const SettingsBlock& Settings;
    const inkpeek::Layout& Layout;
    console::Screen& Screen;
    console::DisplayModes& Modes;
    console::KeyInput& Keys;
    console::Bars& Bars;
  };

  explicit HelpScreen(ScreenAndKeys parts) : p_(parts) {}

  Redraw ShowHelp();

 private:
  void DrawRule(int row, std::uint16_t length);
  void DrawEntry(const HelpEntry& entry);

  ScreenAndKeys p_;
};

}  // namespace inkpeek::commands
