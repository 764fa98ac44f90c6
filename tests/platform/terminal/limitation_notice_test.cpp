// What the user is told when the terminal cannot show the whole screen.

#include "platform/terminal/limitation_notice.h"

#include <gtest/gtest.h>

namespace inkpeek::platform::terminal {
namespace {

// A substring test, so the checks hold whatever wording surrounds each phrase.
bool mentions(const std::string& notice, const std::string& text) {
  return notice.find(text) != std::string::npos;
}

TEST(LimitationNoticeTest, SaysNothingWhenEverythingShows) {
  // Both the default settings and a terminal larger than the 53-row screen in every way give an
  // empty notice.
  EXPECT_EQ(limitationNotice({}), "");
  EXPECT_EQ(limitationNotice({.columns = 132, .rows = 60, .screenRows = 53}), "");
}

TEST(LimitationNoticeTest, NamesEachLimitInOneLine) {
  // Three limits at once: too small, eight colours and no UTF-8. All three must appear in the one
  // notice, with no newline.
  const std::string notice = limitationNotice({.columns = 70,
                                               .rows = 20,
                                               .screenRows = 25,
                                               .colours = ColourDepth::kEight,
                                               .unicode = false});
  EXPECT_TRUE(mentions(notice, "70x20 is smaller than the 80x25 screen")) << notice;
  EXPECT_TRUE(mentions(notice, "8 colours only")) << notice;
  EXPECT_TRUE(mentions(notice, "not UTF-8")) << notice;
  EXPECT_FALSE(mentions(notice, "\n"));
}

TEST(LimitationNoticeTest, ATerminalShorterThanTheScreenIsTooSmall) {
  // 43 rows is less than the 50-row screen, so the height alone makes the terminal too small, even
  // at 80 columns.
  EXPECT_TRUE(mentions(limitationNotice({.columns = 80, .rows = 43, .screenRows = 50}),
                       "80x43 is smaller than the 80x50 screen"));
  // Only the colour depth is set here, so the notice names that limit by itself.
  EXPECT_TRUE(mentions(limitationNotice({.colours = ColourDepth::kNone}), "no colours"));
}

}  // namespace
}  // namespace inkpeek::platform::terminal
