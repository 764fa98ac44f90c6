#pragma once
// The one-page summary of the commands, shown in 25 lines on a colour adapter,
// until any key; the view comes back exactly as it was.

#include <cstdint>
#include <string_view>

#include "console/display_modes.h"
#include "console/key_input.h"
#include "console/layout.h"
#include "console/screen.h"
#include "hue/page_renderer.h"
#include "shell/bars.h"
#include "shell/settings_block.h"

namespace inkpeek::shell {

struct HelpEntry {
  std::uint8_t column;
  std::uint8_t row;
  std::string_view text;
};

class HelpScreen {
 public:
  struct Parts {
    const SettingsBlock& settings;
    const console::Layout& layout;
    console::Screen& screen;
    console::DisplayModes& modes;
    console::KeyInput& keys;
    Bars& bars;
    hue::PageRenderer& renderer;
  };

  explicit HelpScreen(Parts parts) : p_(parts) {}

  void ShowHelp();

 private:
  void DrawRule(int row, std::uint16_t length);
  void DrawEntry(const HelpEntry& entry);

  Parts p_;
};

}  // namespace inkpeek::shell
