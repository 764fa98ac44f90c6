#pragma once
// The parts that show progress on the bottom row, on an in-memory screen with
// a clock the test sets, for the tests of long work that reports itself.

#include <cstdint>
#include <string>

#include "base/layout.h"
#include "base/settings_block.h"
#include "console/bars.h"
#include "console/key_input.h"
#include "console/screen.h"
#include "platform/bios.h"

namespace inkpeek::testing {

struct BottomRowRig {
  BottomRowRig() {
    Bios.SystemTimer.ReplaceWith([this] { return Now; });
  }
  std::string BottomRow() const {
    std::string text;
    for (int c = 0; c < 80; ++c) text += static_cast<char>(Bios.Adapter.CellAt(24, c).Character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  std::uint64_t Now = 1000;
  platform::Bios Bios;
  SettingsBlock ActiveSettings;
  Layout ScreenLayout;
  console::Screen TextScreen{Bios.Adapter, ActiveSettings, ScreenLayout};
  console::Bars Bars{TextScreen, ActiveSettings, ScreenLayout};
  console::KeyInput Keys{Bios};
};

}  // namespace inkpeek::testing
