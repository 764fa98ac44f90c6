// Display modes on every adapter: how many rows, the two layouts, the cursor
// shapes and bright backgrounds.

#include "console/display_modes.h"

#include <gtest/gtest.h>

#include "platform/bios.h"

namespace inkpeek::console {
namespace {

using platform::AdapterKind;
using platform::VideoAdapter;

// Modes is declared last, so Bios, ActiveSettings, ScreenLayout and TextScreen are already built
// when it is handed references to them. force is passed straight to DisplayModes.
struct Rig {
  explicit Rig(VideoAdapter::Config config, bool force = false)
      : Bios(config), Modes(Bios, ScreenLayout, TextScreen, force) {}
  platform::Bios Bios;
  SettingsBlock ActiveSettings;
  Layout ScreenLayout;
  Screen TextScreen{Bios.Adapter, ActiveSettings, ScreenLayout};
  DisplayModes Modes;
};

// The regen-size word in the BIOS data area alone picks ExtraRows. Below 6880 it gives 0,
// 6880–7999 gives 18, 8000–8499 gives 25, and 8500 or more gives 28. RowsPerPage is 23 plus that,
// so 8000 gives 48.
TEST(DisplayModes, RegenSizeDecidesTheExtraRows) {
  struct Case {
    std::uint16_t Regen;
    std::uint8_t ExtraRows;
  };
  for (const Case& c : {Case{6879, 0}, Case{6880, 18}, Case{7999, 18}, Case{8000, 25},
                        Case{8499, 25}, Case{8500, 28}}) {
    Rig rig({AdapterKind::kVga, 25, 50, 9});
    rig.Bios.DataArea.SetWord(platform::bda::kRegenSize, c.Regen);
    rig.Modes.DetectRows();
    EXPECT_EQ(rig.ScreenLayout.ExtraRows, c.ExtraRows) << c.Regen;
    EXPECT_EQ(rig.ScreenLayout.RowsPerPage, 23 + c.ExtraRows);
  }
}

// After DetectRows the terminal keeps the row count from its configuration, and the bottom row is
// that count minus one. On each of these adapters the cursor is hidden and blinking is off.
TEST(DisplayModes, TerminalLayoutsOfEveryHeight) {
  struct Case {
    VideoAdapter::Config Config;
    int Rows;
  };
  for (const Case& c :
       {Case{{AdapterKind::kVga, 25, 50, 9}, 25}, Case{{AdapterKind::kEga, 43, 43, 9}, 43},
        Case{{AdapterKind::kVga, 50, 50, 9}, 50}, Case{{AdapterKind::kVga, 53, 53, 9}, 53}}) {
    Rig rig(c.Config);
    rig.Modes.DetectRows();
    EXPECT_EQ(rig.Bios.Adapter.Rows(), c.Rows);
    EXPECT_EQ(rig.ScreenLayout.BottomRow(), c.Rows - 1);
    EXPECT_FALSE(rig.Bios.Adapter.CursorVisible());
    EXPECT_FALSE(rig.Bios.Adapter.Blinking());
  }
}

// With force set, the first DetectRows drops the 50-row terminal to 25 rows. Once SetFont8x8Mode
// has run, a later DetectRows keeps all 50.
TEST(DisplayModes, ForceTwentyFiveLinesOnlyAtTheFirstDetection) {
  Rig rig({AdapterKind::kVga, 50, 50, 9}, true);
  rig.Modes.DetectRows();
  EXPECT_EQ(rig.Bios.Adapter.Rows(), 25);
  rig.Modes.SetFont8x8Mode();
  rig.Modes.DetectRows();
  EXPECT_EQ(rig.Bios.Adapter.Rows(), 50);
}

// SetFont8x8Mode fails on CGA and MDA, on a VGA whose third config value is 0, and on one whose
// fourth value is 1. The EGA configured with 5 succeeds in mode 0x07 with 43 rows.
TEST(DisplayModes, FontModeNeedsAnEgaOrVga) {
  EXPECT_FALSE(Rig({AdapterKind::kCga, 25, 0, 9}).Modes.SetFont8x8Mode());
  EXPECT_FALSE(Rig({AdapterKind::kMda, 25, 0, 9}).Modes.SetFont8x8Mode());
  EXPECT_FALSE(Rig({AdapterKind::kVga, 25, 0, 9}).Modes.SetFont8x8Mode());  // too short a terminal
  EXPECT_FALSE(
      Rig({AdapterKind::kVga, 25, 50, 1}).Modes.SetFont8x8Mode());  // switch setting ruled out
  Rig mono({AdapterKind::kEga, 25, 43, 5});
  EXPECT_TRUE(mono.Modes.SetFont8x8Mode());
  EXPECT_EQ(mono.Bios.Adapter.Mode(), 0x07);
  EXPECT_EQ(mono.Bios.Adapter.Rows(), 43);
}

// SetColourTextMode fails on MDA, and DetectRows then leaves mode 0x07 with the plain 23 rows per
// page.
TEST(DisplayModes, MonochromeAdapterKeepsItsMode) {
  Rig rig({AdapterKind::kMda, 25, 0, 9});
  EXPECT_FALSE(rig.Modes.SetColourTextMode());
  rig.Modes.DetectRows();
  EXPECT_EQ(rig.Bios.Adapter.Mode(), 0x07);
  EXPECT_EQ(rig.ScreenLayout.RowsPerPage, 23);
  EXPECT_FALSE(rig.Bios.Adapter.Blinking());  // through the mode control register
}

// ShowCursor(5, 7) places the cursor at row 5, column 7. EGA and VGA get shape 05–07, or 02–07
// with Insert. MDA gets 0C–0D, or 06–0D with Insert. The same shape is stored in the data area's
// cursor-shape word as start << 8 | end, for example 0x0C0D.
TEST(DisplayModes, CursorShapes) {
  struct Case {
    VideoAdapter::Config Config;
    bool Insert;
    std::uint8_t Start, end;
  };
  const Case cases[] = {
      {{AdapterKind::kVga, 25, 50, 9}, false, 0x05, 0x07},
      {{AdapterKind::kVga, 25, 50, 9}, true, 0x02, 0x07},
      {{AdapterKind::kMda, 25, 0, 9}, false, 0x0C, 0x0D},
      {{AdapterKind::kMda, 25, 0, 9}, true, 0x06, 0x0D},
      {{AdapterKind::kEga, 43, 43, 9}, false, 0x05, 0x07},
      {{AdapterKind::kVga, 50, 50, 9}, false, 0x05, 0x07},
  };
  for (const Case& c : cases) {
    Rig rig(c.Config);
    rig.Modes.DetectRows();
    // The Insert flag has to be in the shift-flags byte before ShowCursor, because the shape is
    // chosen from it at that call.
    if (c.Insert)
      rig.Bios.DataArea.SetByte(platform::bda::kShiftFlags, platform::bda::kInsertActive);
    rig.Modes.ShowCursor(5, 7);
    EXPECT_TRUE(rig.Bios.Adapter.CursorVisible());
    EXPECT_EQ(rig.Bios.Adapter.CursorStart(), c.Start);
    EXPECT_EQ(rig.Bios.Adapter.CursorEnd(), c.end);
    EXPECT_EQ(rig.Bios.DataArea.Word(platform::bda::kCursorShape), c.Start << 8 | c.end);
    EXPECT_EQ(rig.Bios.Adapter.CursorRow(), 5);
    EXPECT_EQ(rig.Bios.Adapter.CursorColumn(), 7);
    // What the terminal is handed: the tall cursor exactly while Insert is on.
    EXPECT_EQ(rig.Bios.Adapter.Cursor(), (platform::TextCursor{5, 7, true, c.Insert}));
  }
}

// QueryScreenRows adds one to the rows-minus-one byte (42 gives 43), but a byte of 0 gives 25.
TEST(DisplayModes, QueryScreenRows) {
  Rig rig({AdapterKind::kVga, 25, 50, 9});
  rig.Bios.DataArea.SetByte(platform::bda::kRowsMinusOne, 0);
  EXPECT_EQ(rig.Modes.QueryScreenRows(), 25);
  rig.Bios.DataArea.SetByte(platform::bda::kRowsMinusOne, 42);
  EXPECT_EQ(rig.Modes.QueryScreenRows(), 43);
}

// Register 0x0F is set to 0x42 through index port 0x3D4 and data port 0x3D5. ProbeCrtc finds a
// controller at 0x3D4 but not at 0x3B4, and reading 0x0F back afterwards still gives 0x42.
TEST(DisplayModes, ProbeLeavesTheRegisterAsItWas) {
  Rig rig({AdapterKind::kVga, 25, 50, 9});
  rig.Bios.Adapter.WritePort(0x3D4, 0x0F);
  rig.Bios.Adapter.WritePort(0x3D5, 0x42);
  EXPECT_TRUE(rig.Modes.ProbeCrtc(0x3D4));
  EXPECT_FALSE(rig.Modes.ProbeCrtc(0x3B4));
  rig.Bios.Adapter.WritePort(0x3D4, 0x0F);
  EXPECT_EQ(rig.Bios.Adapter.ReadPort(0x3D5), 0x42);
}

}  // namespace
}  // namespace inkpeek::console
