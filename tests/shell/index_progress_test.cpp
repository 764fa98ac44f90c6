// Progress of a long index build on the bottom row.

#include "shell/index_progress.h"

#include <gtest/gtest.h>

#include "support/bottom_row_rig.h"

namespace inkpeek::shell {
namespace {

using Rig = testing::BottomRowRig;

// Nothing is drawn before 250 ms have passed since construction. After that the row is redrawn
// only now and then: the 50% report 100 ms after the first drawing is dropped and 45% stays, while
// the report 200 ms after it shows 100%.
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
  // (size / 2) * 100 alone is larger than UINT64_MAX, so the expected 50% shows the percentage is
  // reached without that product.
  const FileOffset size = UINT64_MAX - 5;
  IndexProgress progress(rig.bars, rig.keys, rig.bios.timer, size);
  rig.now += 1000;
  progress.Report(size / 2);
  EXPECT_EQ(rig.BottomRow(), " Reading the file...  50%");
}

}  // namespace
}  // namespace inkpeek::shell
