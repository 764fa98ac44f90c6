// The help screen: its entries, the colour-key lines, and the way back.

#include <gtest/gtest.h>

#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

// Every test starts from the same 100 numbered lines, so only the hue mode and, when given, the
// video adapter configuration vary between them; the empty default config is used where none is
// passed.
SessionOptions Options(std::uint8_t hueMode, platform::VideoAdapter::Config video = {}) {
  SessionOptions options = WithText(NumberedLines(100));
  options.ActiveSettings.HueMode = hueMode;
  options.Video = video;
  return options;
}

// The checks read fixed columns of fixed rows. The two row-4 rules stop with blanks at columns
// 54–56 and 76, and the row-15 rule is 50 wide and ends at column 53. With hue mode 0 and the
// default adapter, row 24 is empty and carries attribute 0x07, so the command bar is not drawn
// over the help screen.
TEST(HelpScreen, ShowsTheCommandSummary) {
  ViewerSession session(Options(0));
  session.Press('?');
  EXPECT_EQ(session.Row(0).substr(29, 20), "INK-PEEK version 2.0");
  EXPECT_EQ(session.AttrAt(0, 0), 0x3F);
  EXPECT_EQ(session.Row(3).substr(23, 8), "Commands");
  EXPECT_EQ(session.Row(3).substr(63, 8), "Printing");
  EXPECT_EQ(session.Row(6).substr(3, 8), "F - Find");
  EXPECT_EQ(session.Row(7).substr(31, 23), "the Top Line (for TOCs)");
  EXPECT_EQ(session.Row(9).substr(57, 17), "& using the \x19 key");
  EXPECT_EQ(session.Row(13).substr(57, 20), "'top-line-printing'!");
  EXPECT_EQ(session.Row(4).substr(3, 51), std::string(51, '\xC4'));
  EXPECT_EQ(session.Row(4).substr(54, 3), "   ");
  EXPECT_EQ(session.Row(4).substr(57, 19), std::string(19, '\xC4'));
  EXPECT_EQ(session.Row(4)[76], ' ');
  EXPECT_EQ(session.Row(15).substr(3, 50), std::string(50, '\xC4'));
  EXPECT_EQ(session.Row(15)[53], ' ');
  EXPECT_EQ(session.Row(14).substr(27, 19), "F9 - Default Colors");
  EXPECT_EQ(session.Text(24), "");
  EXPECT_EQ(session.AttrAt(24, 0), 0x07);
  EXPECT_EQ(session.AttrAt(6, 3), 0xF0);
}

// With hue mode 1, rows 11–14 show no "F1/F2" entry at column 27. Row 14, which holds "F9 -
// Default Colors" in mode 0, is left empty.
TEST(HelpScreen, ColourKeysAreLeftOutWithHuesOnAColourMonitor) {
  ViewerSession session(Options(1));
  session.Press('?');
  for (int row = 11; row <= 14; ++row) EXPECT_EQ(session.Row(row).substr(27, 5) == "F1/F2", false);
  EXPECT_EQ(session.Text(14), "");
}

TEST(HelpScreen, AnyKeyReturnsToTheSameView) {
  ViewerSession session(Options(1));
  session.Press({console::key::kPageDown, console::key::kDown, '?'});
  session.Press('q');
  EXPECT_FALSE(session.Finished());
  EXPECT_EQ(session.Position().TopLine, 24u);
  EXPECT_EQ(session.Text(1), " Line 25");
  EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
}

TEST(HelpScreen, FiftyLineLayoutComesBack) {
  ViewerSession session(Options(1, {platform::AdapterKind::kVga, 50, 50, 9}));
  session.Press({console::key::kPageDown, '?'});
  EXPECT_EQ(session.Rows(), 25);
  EXPECT_EQ(session.AttrAt(24, 0),
            0xF0);  // the taller text area was cleared as far as the screen goes
  session.Press(console::key::kEnter);
  EXPECT_EQ(session.Rows(), 50);
  EXPECT_EQ(session.Position().TopLine, 48u);
  EXPECT_EQ(session.Text(1), " Line 49");
  EXPECT_EQ(CommandBarEnd(session.Row(49)), kCommandBarEnd);
}

// Unlike the default adapter in ShowsTheCommandSummary, this monochrome configuration still has
// the command bar on row 24 while the help entries are shown.
TEST(HelpScreen, MonochromeAdapterKeepsTheCommandBar) {
  ViewerSession session(Options(1, {platform::AdapterKind::kMda, 25, 0, 9}));
  session.Press('?');
  EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
  EXPECT_EQ(session.Row(6).substr(3, 8), "F - Find");
}

}  // namespace
}  // namespace inkpeek::testing
