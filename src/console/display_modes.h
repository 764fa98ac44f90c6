#pragma once
// The text screen of whatever adapter is present: how many rows it offers, the
// 25-line and the 8x8-font layouts, the cursor, and bright backgrounds in
// place of blinking so that every attribute can have 16 background colours.

#include <cstdint>

#include "base/layout.h"
#include "console/screen.h"
#include "platform/bios.h"

namespace inkpeek::console {

class DisplayModes {
 public:
  DisplayModes(platform::Bios& bios, Layout& layout, Screen& screen, bool forceTwentyFiveLines)
      : bios_(bios),
        layout_(layout),
        screen_(screen),
        forceTwentyFiveLines_(forceTwentyFiveLines) {}

  // Keeps a screen that is in an 8x8-font mode, puts any other into 80x25, and
  // sets up the layout for it.
  void DetectRows();
  void TwentyFiveLineSetUp();
  void Font8x8SetUp();
  bool SetColourTextMode();
  bool SetFont8x8Mode();

  void ShowCursor(int row, int column);
  void HideCursor();
  void SelectBrightBackgrounds();
  void SelectBlinking();
  bool ProbeCrtc(std::uint16_t indexPort);
  int QueryScreenRows() const;

 private:
  void CommonTail();
  void SelectBlinkMeaning(bool blinking);
  void WriteCursorShapeToCrtc(std::uint8_t start, std::uint8_t end);

  platform::Bios& bios_;
  Layout& layout_;
  Screen& screen_;
  bool forceTwentyFiveLines_;
  bool firstDetection_ = true;
};

}  // namespace inkpeek::console
