// What the user is told when the terminal cannot show the whole screen.

#include "terminal/limitation_notice.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

// A substring test, so each check fixes a phrase without pinning the notice's full wording.
bool Mentions(const std::string& notice, const std::string& text) {
  return notice.find(text) != std::string::npos;
}

// Both an all-default request and a terminal wider and taller than the screen give an empty
// string, meaning there is nothing to report.
TEST(LimitationNoticeTest, SaysNothingWhenEverythingShows) {
  EXPECT_EQ(LimitationNotice({}), "");
  EXPECT_EQ(LimitationNotice({.Columns = 132, .Rows = 60, .ScreenRows = 53}), "");
}

// A narrow, short terminal with eight colours and no UTF-8: every limit must appear, on one line
// without a newline.
TEST(LimitationNoticeTest, NamesEachLimitInOneLine) {
  const std::string notice = LimitationNotice({.Columns = 70,
                                               .Rows = 20,
                                               .ScreenRows = 25,
                                               .Colours = ColourDepth::kEight,
                                               .Unicode = false});
  EXPECT_TRUE(Mentions(notice, "70x20 of 80x25")) << notice;
  EXPECT_TRUE(Mentions(notice, "8 colours")) << notice;
  EXPECT_TRUE(Mentions(notice, "not UTF-8")) << notice;
  EXPECT_FALSE(Mentions(notice, "\n"));
}

// The notice covers the last row short of its last column: a narrow
// terminal gets it in brief.
TEST(LimitationNoticeTest, FitsTheTerminalsWidth) {
  // Each width below 80 must give a notice shorter than the width itself. At 79 the long wording
  // still fits, while 60 gets the brief "60 of 80 columns" form.
  for (const int columns : {40, 60, 79}) {
    const std::string notice = LimitationNotice({.Columns = columns, .Rows = 20, .ScreenRows = 20});
    EXPECT_LT(static_cast<int>(notice.size()), columns) << notice;
    EXPECT_TRUE(Mentions(notice, std::to_string(columns) + " of ")) << notice;
    EXPECT_TRUE(Mentions(notice, "80 columns")) << notice;
  }
  EXPECT_TRUE(Mentions(LimitationNotice({.Columns = 79, .Rows = 20, .ScreenRows = 20}),
                       "only 79 of the screen's 80 columns show"));
  EXPECT_TRUE(Mentions(LimitationNotice({.Columns = 60, .Rows = 20, .ScreenRows = 20}),
                       "60 of 80 columns"));
}

// Rows are compared with ScreenRows, not with a fixed 25: 43 rows fall short of a 50-row screen.
// The last check sets only Colours, and kNone is reported as "no colours".
TEST(LimitationNoticeTest, ATerminalShorterThanTheScreenIsTooSmall) {
  EXPECT_TRUE(Mentions(LimitationNotice({.Columns = 80, .Rows = 43, .ScreenRows = 50}),
                       "only 43 of the screen's 50 rows show"));
  EXPECT_TRUE(Mentions(LimitationNotice({.Columns = 80, .Rows = 3, .ScreenRows = 5}),
                       "only 3 of the screen's 5 rows show"));
  EXPECT_TRUE(Mentions(LimitationNotice({.Colours = ColourDepth::kNone}), "no colours"));
}

}  // namespace
}  // namespace inkpeek::terminal
