// Progress of a long index build on the bottom row.

#include "console/index_progress.h"

#include <gtest/gtest.h>

#include "support/bottom_row_rig.h"

namespace inkpeek::console {
namespace {

using Rig = testing::BottomRowRig;

TEST(IndexProgress, ShowsOnlyAfterAQuarterSecondAndThenAFewTimesASecond) {
  Rig rig;
  IndexProgress progress(rig.Bars, rig.Keys, rig.Bios.SystemTimer, 1000);
  // After 249 units the message stays hidden, and one more unit, at 250, shows it, so the
  // threshold is met exactly at 250.
  rig.Now += 249;
  progress.Report(100);
  EXPECT_FALSE(progress.Shown());
  EXPECT_EQ(rig.BottomRow(), "");
  rig.Now += 1;
  progress.Report(450);
  EXPECT_EQ(rig.BottomRow(), " Reading the file...  45%");
  // A report 100 units after the first draw is not redrawn, while one 200 units after it is, so
  // redraws come more than 100 and at most 200 units apart.
  rig.Now += 100;
  progress.Report(500);
  EXPECT_EQ(rig.BottomRow(), " Reading the file...  45%");
  rig.Now += 100;
  progress.Report(1000);
  EXPECT_EQ(rig.BottomRow(), " Reading the file... 100%");
}

TEST(IndexProgress, HugeFilesDoNotOverflow) {
  Rig rig;
  // An offset this close to UINT64_MAX overflows if it is multiplied by 100 first; half the size
  // must still read 50%.
  const FileOffset size = UINT64_MAX - 5;
  IndexProgress progress(rig.Bars, rig.Keys, rig.Bios.SystemTimer, size);
  rig.Now += 1000;
  progress.Report(size.Value() / 2);
  EXPECT_EQ(rig.BottomRow(), " Reading the file...  50%");
}

TEST(IndexProgress, AQuitKeyWhileTheMessageShowsAbandonsTheStartUpRead) {
  struct Case {
    std::uint16_t Word;
    bool Abandonable;
    bool Abandons;
  };
  const Case cases[] = {
      {0x1071, true, true},   {0x1051, true, true},   // q, Q
      {0x011B, true, true},   {0x2E03, true, true},   // Esc, Ctrl+C
      {0x50E0, true, false},  {0x3062, true, false},  // Down, b: kept for the viewer
      {0x1071, false, false},                         // a rebuild later on is never abandoned
  };
  for (const Case& c : cases) {
    Rig rig;
    // Abandonable is false for a later rebuild, where even q passes without throwing.
    IndexProgress progress(rig.Bars, rig.Keys, rig.Bios.SystemTimer, 1000, c.Abandonable);
    rig.Bios.Keyboard.Press(c.Word);
    progress.Report(100);  // too early: nothing shows and no key is looked at
    rig.Now += 1000;
    if (c.Abandons) {
      EXPECT_THROW(progress.Report(500), StartUpAbandoned) << std::hex << c.Word;
    } else {
      EXPECT_NO_THROW(progress.Report(500)) << std::hex << c.Word;
      // A key that does not abandon the read stays in the queue for the viewer.
      EXPECT_EQ(rig.Bios.Keyboard.Waiting(), 1u);
    }
  }
}

TEST(IndexProgress, ATerminationSignalAbandonsTheStartUpRead) {
  Rig rig;
  IndexProgress progress(rig.Bars, rig.Keys, rig.Bios.SystemTimer, 1000, true);
  // The quit request alone, with no key queued, is enough to throw.
  rig.Bios.Keyboard.RequestQuit();
  rig.Now += 1000;
  EXPECT_THROW(progress.Report(500), StartUpAbandoned);
}

}  // namespace
}  // namespace inkpeek::console
