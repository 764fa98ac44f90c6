// What the user is told when the terminal cannot show the whole screen.

#include "terminal/limitation_notice.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

bool mentions(const std::string& notice, const std::string& text) {
  return notice.find(text) != std::string::npos;
}

TEST(LimitationNoticeTest, SaysNothingWhenEverythingShows) {
  EXPECT_EQ(LimitationNotice({}), "");
  EXPECT_EQ(LimitationNotice({.columns = 132, .rows = 60, .screenRows = 53}), "");
}

TEST(LimitationNoticeTest, NamesEachLimitInOneLine) {
  const std::string notice = LimitationNotice({.columns = 70,
                                               .rows = 20,
                                               .screenRows = 25,
                                               .colours = ColourDepth::kEight,
                                               .unicode = false});
  EXPECT_TRUE(mentions(notice, "70x20 of 80x25")) << notice;
  EXPECT_TRUE(mentions(notice, "8 colours")) << notice;
  EXPECT_TRUE(mentions(notice, "not UTF-8")) << notice;
  EXPECT_FALSE(mentions(notice, "\n"));
}

// The notice covers the last row short of its last column: a narrow
// terminal gets it in brief.
TEST(LimitationNoticeTest, FitsTheTerminalsWidth) {
  for (const int columns : {40, 60, 79}) {
    const std::string notice = LimitationNotice({.columns = columns, .rows = 20, .screenRows = 20});
    EXPECT_LT(static_cast<int>(notice.size()), columns) << notice;
    EXPECT_TRUE(mentions(notice, std::to_string(columns) + " of ")) << notice;
    EXPECT_TRUE(mentions(notice, "80 columns")) << notice;
  }
  EXPECT_TRUE(mentions(LimitationNotice({.columns = 79, .rows = 20, .screenRows = 20}),
                       "only 79 of the screen's 80 columns show"));
  EXPECT_TRUE(mentions(LimitationNotice({.columns = 60, .rows = 20, .screenRows = 20}),
                       "60 of 80 columns"));
}

TEST(LimitationNoticeTest, ATerminalShorterThanTheScreenIsTooSmall) {
  EXPECT_TRUE(mentions(LimitationNotice({.columns = 80, .rows = 43, .screenRows = 50}),
                       "only 43 of the screen's 50 rows show"));
  EXPECT_TRUE(mentions(LimitationNotice({.columns = 80, .rows = 3, .screenRows = 5}),
                       "only 3 of the screen's 5 rows show"));
  EXPECT_TRUE(mentions(LimitationNotice({.colours = ColourDepth::kNone}), "no colours"));
}

}  // namespace
}  // namespace inkpeek::terminal
