// Display modes on every adapter: how many rows, the two layouts, the cursor
// shapes and bright backgrounds.

#include "console/display_modes.h"

#include <gtest/gtest.h>

#include "platform/bios.h"

namespace inkpeek::console {
namespace {

using platform::AdapterKind;
using platform::VideoAdapter;

struct Rig {
  explicit Rig(VideoAdapter::Config config, bool force = false)
      : bios(config), modes(bios, layout, screen, force) {}
  platform::Bios bios;
  SettingsBlock settings;
  Layout layout;
  Screen screen{bios.adapter, settings, layout};
  DisplayModes modes;
};

TEST(DisplayModes, RegenSizeDecidesTheExtraRows) {
  struct Case {
    std::uint16_t regen;
    std::uint8_t extraRows;
  };
  for (const Case& c : {Case{6879, 0}, Case{6880, 18}, Case{7999, 18}, Case{8000, 25},
                        Case{8499, 25}, Case{8500, 28}}) {
    Rig rig({AdapterKind::kVga, 25, 50, 9});
    rig.bios.dataArea.setWord(platform::bda::kRegenSize, c.regen);
    rig.modes.DetectRows();
    EXPECT_EQ(rig.layout.ExtraRows, c.extraRows) << c.regen;
    EXPECT_EQ(rig.layout.RowsPerPage, 23 + c.extraRows);
  }
}

TEST(DisplayModes, TerminalLayoutsOfEveryHeight) {
  struct Case {
    VideoAdapter::Config config;
    int rows;
  };
  for (const Case& c :
       {Case{{AdapterKind::kVga, 25, 50, 9}, 25}, Case{{AdapterKind::kEga, 43, 43, 9}, 43},
        Case{{AdapterKind::kVga, 50, 50, 9}, 50}, Case{{AdapterKind::kVga, 53, 53, 9}, 53}}) {
    Rig rig(c.config);
    rig.modes.DetectRows();
    EXPECT_EQ(rig.bios.adapter.rows(), c.rows);
    EXPECT_EQ(rig.layout.BottomRow(), c.rows - 1);
    EXPECT_FALSE(rig.bios.adapter.cursorVisible());
    EXPECT_FALSE(rig.bios.adapter.blinking());
  }
}

TEST(DisplayModes, ForceTwentyFiveLinesOnlyAtTheFirstDetection) {
  Rig rig({AdapterKind::kVga, 50, 50, 9}, true);
  rig.modes.DetectRows();
  EXPECT_EQ(rig.bios.adapter.rows(), 25);
  rig.modes.SetFont8x8Mode();
  rig.modes.DetectRows();
  EXPECT_EQ(rig.bios.adapter.rows(), 50);
}

TEST(DisplayModes, FontModeNeedsAnEgaOrVga) {
  EXPECT_FALSE(Rig({AdapterKind::kCga, 25, 0, 9}).modes.SetFont8x8Mode());
  EXPECT_FALSE(Rig({AdapterKind::kMda, 25, 0, 9}).modes.SetFont8x8Mode());
  EXPECT_FALSE(Rig({AdapterKind::kVga, 25, 0, 9}).modes.SetFont8x8Mode());  // too short a terminal
  EXPECT_FALSE(
      Rig({AdapterKind::kVga, 25, 50, 1}).modes.SetFont8x8Mode());  // switch setting ruled out
  Rig mono({AdapterKind::kEga, 25, 43, 5});
  EXPECT_TRUE(mono.modes.SetFont8x8Mode());
  EXPECT_EQ(mono.bios.adapter.mode(), 0x07);
  EXPECT_EQ(mono.bios.adapter.rows(), 43);
}

TEST(DisplayModes, MonochromeAdapterKeepsItsMode) {
  Rig rig({AdapterKind::kMda, 25, 0, 9});
  EXPECT_FALSE(rig.modes.SetColourTextMode());
  rig.modes.DetectRows();
  EXPECT_EQ(rig.bios.adapter.mode(), 0x07);
  EXPECT_EQ(rig.layout.RowsPerPage, 23);
  EXPECT_FALSE(rig.bios.adapter.blinking());  // through the mode control register
}

TEST(DisplayModes, CursorShapes) {
  struct Case {
    VideoAdapter::Config config;
    bool insert;
    std::uint8_t start, end;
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
    Rig rig(c.config);
    rig.modes.DetectRows();
    if (c.insert)
      rig.bios.dataArea.setByte(platform::bda::kShiftFlags, platform::bda::kInsertActive);
    rig.modes.ShowCursor(5, 7);
    EXPECT_TRUE(rig.bios.adapter.cursorVisible());
    EXPECT_EQ(rig.bios.adapter.cursorStart(), c.start);
    EXPECT_EQ(rig.bios.adapter.cursorEnd(), c.end);
    EXPECT_EQ(rig.bios.dataArea.word(platform::bda::kCursorShape), c.start << 8 | c.end);
    EXPECT_EQ(rig.bios.adapter.cursorRow(), 5);
    EXPECT_EQ(rig.bios.adapter.cursorColumn(), 7);
    // What the terminal is handed: the tall cursor exactly while Insert is on.
    EXPECT_EQ(rig.bios.adapter.Cursor(), (platform::TextCursor{5, 7, true, c.insert}));
  }
}

TEST(DisplayModes, QueryScreenRows) {
  Rig rig({AdapterKind::kVga, 25, 50, 9});
  rig.bios.dataArea.setByte(platform::bda::kRowsMinusOne, 0);
  EXPECT_EQ(rig.modes.QueryScreenRows(), 25);
  rig.bios.dataArea.setByte(platform::bda::kRowsMinusOne, 42);
  EXPECT_EQ(rig.modes.QueryScreenRows(), 43);
}

TEST(DisplayModes, ProbeLeavesTheRegisterAsItWas) {
  Rig rig({AdapterKind::kVga, 25, 50, 9});
  rig.bios.adapter.out(0x3D4, 0x0F);
  rig.bios.adapter.out(0x3D5, 0x42);
  EXPECT_TRUE(rig.modes.ProbeCrtc(0x3D4));
  EXPECT_FALSE(rig.modes.ProbeCrtc(0x3B4));
  rig.bios.adapter.out(0x3D4, 0x0F);
  EXPECT_EQ(rig.bios.adapter.in(0x3D5), 0x42);
}

}  // namespace
}  // namespace inkpeek::console
