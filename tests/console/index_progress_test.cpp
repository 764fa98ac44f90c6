// Progress of a long index build on the bottom row.

#include "console/index_progress.h"

#include <gtest/gtest.h>

#include "support/bottom_row_rig.h"

namespace inkpeek::console {
namespace {

using Rig = testing::BottomRowRig;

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
  progress.Report(size.Value() / 2);
  EXPECT_EQ(rig.BottomRow(), " Reading the file...  50%");
}

TEST(IndexProgress, AQuitKeyWhileTheMessageShowsAbandonsTheStartUpRead) {
  struct Case {
    std::uint16_t word;
    bool abandonable;
    bool abandons;
  };
  const Case cases[] = {
      {0x1071, true, true},   {0x1051, true, true},   // q, Q
      {0x011B, true, true},   {0x2E03, true, true},   // Esc, Ctrl+C
      {0x50E0, true, false},  {0x3062, true, false},  // Down, b: kept for the viewer
      {0x1071, false, false},                         // a rebuild later on is never abandoned
  };
  for (const Case& c : cases) {
    Rig rig;
    IndexProgress progress(rig.bars, rig.keys, rig.bios.timer, 1000, c.abandonable);
    rig.bios.keyboard.press(c.word);
    progress.Report(100);  // too early: nothing shows and no key is looked at
    rig.now += 1000;
    if (c.abandons) {
      EXPECT_THROW(progress.Report(500), StartUpAbandoned) << std::hex << c.word;
    } else {
      EXPECT_NO_THROW(progress.Report(500)) << std::hex << c.word;
      EXPECT_EQ(rig.bios.keyboard.waiting(), 1u);
    }
  }
}

TEST(IndexProgress, ATerminationSignalAbandonsTheStartUpRead) {
  Rig rig;
  IndexProgress progress(rig.bars, rig.keys, rig.bios.timer, 1000, true);
  rig.bios.keyboard.requestQuit();
  rig.now += 1000;
  EXPECT_THROW(progress.Report(500), StartUpAbandoned);
}

}  // namespace
}  // namespace inkpeek::console
