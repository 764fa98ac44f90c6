// Which terminals are asked to turn the mouse wheel into arrow keys.

#include "terminal/alternate_scroll.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

struct Case {
  std::string_view Type;
  bool XtFlag;
  bool AlternateScreen;
  bool Wanted;
};

TEST(AlternateScrollTest, OnlyXtermLikeTerminalsWithAnAlternateScreen) {
  const Case cases[] = {
      {"xterm-256color", true, true, true},  {"vte-256color", true, true, true},
      {"xterm-kitty", false, true, true},  // named after xterm, without the XT flag
      {"xterm", true, false, false},       // an entry without smcup
      {"tmux-256color", false, true, false}, {"rxvt-unicode", false, true, false},
      {"linux", false, false, false},        {"vt220", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WantsAlternateScroll(c.Type, c.XtFlag, c.AlternateScreen), c.Wanted) << c.Type;
  }
}

}  // namespace
}  // namespace inkpeek::terminal
