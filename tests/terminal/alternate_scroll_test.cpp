// Which terminals are asked to turn the mouse wheel into arrow keys.

#include "terminal/alternate_scroll.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

struct Case {
  std::string_view type;
  bool xtFlag;
  bool alternateScreen;
  bool wanted;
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
    EXPECT_EQ(WantsAlternateScroll(c.type, c.xtFlag, c.alternateScreen), c.wanted) << c.type;
  }
}

}  // namespace
}  // namespace inkpeek::terminal
