// The copy of piped text: how much has arrived, on the bottom row, and the
// keys that stop it.

#include "shell/input_copy.h"

#include <gtest/gtest.h>

#include "support/bottom_row_rig.h"

namespace inkpeek::shell {
namespace {

using Rig = testing::BottomRowRig;

// Below 10240 the amount is given in bytes, then in whole kilobytes rounded down (10 MiB less one
// byte gives 10239 KB), and from 10 MiB on in megabytes, so 2^30 bytes gives 1024 MB.
TEST(InputCopy, AmountsReadAsBytesKilobytesOrMegabytes) {
  EXPECT_EQ(AmountText(0), "0 bytes");
  EXPECT_EQ(AmountText(10239), "10239 bytes");
  EXPECT_EQ(AmountText(10240), "10 KB");
  EXPECT_EQ(AmountText(10 * 1024 * 1024 - 1), "10239 KB");
  EXPECT_EQ(AmountText(std::uint64_t{1} << 30), "1024 MB");
}

// The same timing as the index build: silent before 250 ms. At 350 ms the 1 MiB report is dropped
// and 5000 bytes stays on the row. At 450 ms, 3 GiB reads 3072 MB.
TEST(InputCopy, ShowsHowMuchHasArrivedAfterAQuarterSecondThenAFewTimesASecond) {
  Rig rig;
  InputProgress progress(rig.Bars, rig.Keys, rig.Bios.SystemTimer);
  rig.Now += 249;
  EXPECT_FALSE(progress.ReportAndAskStop(100));
  EXPECT_EQ(rig.BottomRow(), "");
  rig.Now += 1;
  EXPECT_FALSE(progress.ReportAndAskStop(5000));
  EXPECT_EQ(rig.BottomRow(), " Reading standard input... 5000 bytes   Q: view what has arrived");
  rig.Now += 100;
  progress.ReportAndAskStop(1 << 20);
  EXPECT_EQ(rig.BottomRow(), " Reading standard input... 5000 bytes   Q: view what has arrived");
  rig.Now += 100;
  progress.ReportAndAskStop(std::uint64_t{3} << 30);
  EXPECT_EQ(rig.BottomRow(), " Reading standard input... 3072 MB   Q: view what has arrived");
}

TEST(InputCopy, QEscOrCtrlCStopsTheCopyFromTheStartAndOtherKeysAreDropped) {
  // Each code is a 16-bit keyboard code, with the scan code in the high byte and the character in
  // the low byte.
  const std::uint16_t stops[] = {0x1071, 0x1051, 0x011B, 0x2E03};  // q, Q, Esc, Ctrl-C
  for (const std::uint16_t stop : stops) {
    Rig rig;
    InputProgress progress(rig.Bars, rig.Keys, rig.Bios.SystemTimer);
    rig.Bios.Keyboard.Press(0x2D78);  // x
    // The first report already looks at the keys, and x is not a stop key, so the copy goes on.
    EXPECT_FALSE(progress.ReportAndAskStop(0));
    rig.Bios.Keyboard.Press(stop);
    EXPECT_FALSE(progress.ReportAndAskStop(0)) << "keys are looked at a few times a second";
    // Once kKeyLookMs has passed, the next report reads the keyboard again and finds the stop key.
    // Afterwards no key is left waiting, so the dropped x does not linger either.
    rig.Now += InputProgress::kKeyLookMs;
    EXPECT_TRUE(progress.ReportAndAskStop(0)) << std::hex << stop;
    EXPECT_FALSE(rig.Keys.KeyAvailable());
  }
}

}  // namespace
}  // namespace inkpeek::shell
