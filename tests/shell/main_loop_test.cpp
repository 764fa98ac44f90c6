// The main loop: every key through the key table, and typeahead thrown away from
// the 19th key on.

#include <gtest/gtest.h>

#include "console/messages.h"
#include "shell/key_table.h"
#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

TEST(MainLoop, KeyTableHasEveryKeyOnce) {
  EXPECT_EQ(shell::kKeyTable.size(), 37u);
  for (std::size_t i = 0; i < shell::kKeyTable.size(); ++i) {
    for (std::size_t j = i + 1; j < shell::kKeyTable.size(); ++j) {
      EXPECT_NE(shell::kKeyTable[i].Code, shell::kKeyTable[j].Code);
    }
  }
  EXPECT_EQ(shell::LookUpKey('a'), shell::LookUpKey('n'));
  EXPECT_NE(shell::LookUpKey(kF1), shell::LookUpKey(kF2));
  EXPECT_FALSE(shell::LookUpKey(0x0141).has_value());  // F7
}

TEST(MainLoop, UnboundKeysDoNothing) {
  ViewerSession session(NumberedLines(100));
  session.Press({kDown, 0x0141, 0x0142, 0x0144, '5', 0x0001, kTab, kEnter, 'z'});
  EXPECT_EQ(session.Position(), (document::ViewPosition{1, 0}));
  EXPECT_FALSE(session.Finished());
}

// Space and '/' do what other pagers do with them: PgDn and F.
TEST(MainLoop, SpaceAndSlashAreThePagersKeys) {
  EXPECT_EQ(shell::LookUpKey(' '), shell::LookUpKey(kPageDown));
  EXPECT_EQ(shell::LookUpKey('/'), shell::LookUpKey('f'));
  const auto findWith = [](console::KeyCode key) {
    ViewerSession session(NumberedLines(200));
    session.Press(' ');
    EXPECT_EQ(session.Position().TopLine, 23u);
    EXPECT_EQ(session.Text(1), " Line 24");
    session.Press(key);
    EXPECT_TRUE(session.Row(24).starts_with(console::message::kTextToFind));
    session.Type("Line 150");
    session.Press(kEnter);
    return session.Position();
  };
  const document::ViewPosition found = findWith('/');
  EXPECT_GT(found.TopLine, 23u);
  EXPECT_EQ(found, findWith('f'));
}

TEST(MainLoop, TypeaheadIsKeptForEighteenKeysThenThrownAway) {
  ViewerSession session(NumberedLines(200));
  // Keys 1 to 17 one by one, then three typed ahead while the 18th runs.
  for (int i = 0; i < 17; ++i) session.Press('x');
  session.TypeAhead({kDown, kDown, kDown});
  // The 18th key (Down) ran; the two typed behind it were thrown away
  // before the 19th was awaited.
  EXPECT_EQ(session.Position().TopLine, 1u);
  session.Press(kDown);
  EXPECT_EQ(session.Position().TopLine, 2u);
}

TEST(MainLoop, KeysThatArriveTogetherAreTypedTogether) {
  ViewerSession session(NumberedLines(200));
  for (int i = 0; i < 30; ++i) session.Press(kDown);
  ASSERT_EQ(session.Position().TopLine, 30u);
  session.Burst({kDown, kDown, kDown});
  EXPECT_EQ(session.Position().TopLine, 33u);
  session.Burst({'b', kDown});  // a pasted pair keeps its second key
  EXPECT_EQ(session.Position().TopLine, 34u);
  EXPECT_EQ(session.Viewer().Bookmark().TopLine, 33u);
}

TEST(MainLoop, EarlyTypeaheadIsKept) {
  ViewerSession session(NumberedLines(200));
  session.TypeAhead({kDown, kDown, kDown});
  EXPECT_EQ(session.Position().TopLine, 3u);
}

}  // namespace
}  // namespace inkpeek::testing
