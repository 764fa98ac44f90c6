// Progress of a long index build on the bottom row.

#include "console/index_progress.h"

#include <gtest/gtest.h>

namespace inkpeek::console {
namespace {

struct Rig {
  Rig() {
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
  ViewPosition view;
  console::Screen screen{bios.adapter, settings, layout, view};
  Bars bars{screen, settings, layout};
  console::KeyInput keys{bios};
};

TEST(IndexProgress, ShowsOnlyAfterAQuarterSecondAndThenAFewTimesASecond) {
  Rig rig;
  IndexProgress progress(rig.bars, rig.keys, rig.bios.timer, 1000);
  rig.now += 249;
  progress.Report(100);
  EXPECT_FALSE(progress.Shown());
  EXPECT_EQ(rig.BottomRow(), "");
  rig.now += 1;
  progress.Report(450);
  EXPECT_EQ(rig.BottomRow(), " Reading the file...  45%");
  rig.now += 100;
  progress.Report(500);
  EXPECT_EQ(rig.BottomRow(), " Reading the file...  45%");
  rig.now += 100;
  progress.Report(1000);
  EXPECT_EQ(rig.BottomRow(), " Reading the file... 100%");
}

TEST(IndexProgress, HugeFilesDoNotOverflow) {
  Rig rig;
  const FileOffset size = UINT64_MAX - 5;
  IndexProgress progress(rig.bars, rig.keys, rig.bios.timer, size);
  rig.now += 1000;
  progress.Report(size / 2);
  EXPECT_EQ(rig.BottomRow(), " Reading the file...  50%");
}

}  // namespace
}  // namespace inkpeek::console
