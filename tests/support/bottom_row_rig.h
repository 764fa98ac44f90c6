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
    bios.timer.replaceWith([this] { return now; });
  }
  std::string BottomRow() const {
    std::string text;
    for (int c = 0; c < 80; ++c) text += static_cast<char>(bios.adapter.cell(24, c).character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  std::uint64_t now = 1000;
  platform::Bios bios;
  SettingsBlock settings;
  Layout layout;
  console::Screen screen{bios.adapter, settings, layout};
  console::Bars bars{screen, settings, layout};
  console::KeyInput keys{bios};
};

}  // namespace inkpeek::testing
