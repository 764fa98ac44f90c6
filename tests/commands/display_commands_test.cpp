// The display settings commands: colours, hues, tabs, tab size and rows.

#include <gtest/gtest.h>

#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

SessionOptions Options(std::uint8_t hueMode, std::uint8_t colourMonitor) {
  SessionOptions options = WithText("first\tline\r\n" + NumberedLines(60));
  options.ActiveSettings.HueMode = hueMode;
  options.ActiveSettings.ColorMonitor = colourMonitor;
  return options;
}

const Settings& SettingsOf(ViewerSession& session) {
  return session.Viewer().CurrentSettings();
}

TEST(DisplayCommands, ColourKeysStepForegroundAndBackground) {
  struct Case {
    console::KeyCode Key;
    Attribute Text, Message, Find;
  };
  // Each key steps one nibble of one attribute by one and wraps. Starting from 0xF0, 0x3F and
  // 0x0B, the first key gives text 0xF1, the second gives text 0x00, and the third turns the
  // message attribute 0x3F into 0x30.
  const Case cases[] = {
      {0x013B, 0xF1, 0x3F, 0x0B}, {0x013C, 0x00, 0x3F, 0x0B}, {0x013D, 0xF0, 0x30, 0x0B},
      {0x013E, 0xF0, 0x4F, 0x0B}, {0x013F, 0xF0, 0x3F, 0x0C}, {0x0140, 0xF0, 0x3F, 0x1B},
  };
  for (const Case& c : cases) {
    ViewerSession session(Options(0, 1));
    session.Press(c.Key);
    const auto& block = SettingsOf(session).Block;
    EXPECT_EQ(block.TextAttr, c.Text) << std::hex << c.Key;
    EXPECT_EQ(block.MessageAttr, c.Message) << std::hex << c.Key;
    EXPECT_EQ(block.FindAttr, c.Find) << std::hex << c.Key;
    EXPECT_TRUE(SettingsOf(session).SettingsChanged);
    // The new attributes reach the screen at once: row 1 holds text and row 0 is the message bar.
    EXPECT_EQ(session.AttrAt(1, 40), block.TextAttr);
    EXPECT_EQ(session.AttrAt(0, 40), block.MessageAttr);
  }
}

TEST(DisplayCommands, ColourKeysDoNothingWithHuesOnAColourMonitor) {
  // With hues on (1), a colour monitor ignores the colour keys entirely and leaves the block at
  // its defaults. The monochrome session below takes the same key.
  ViewerSession session(Options(1, 1));
  session.Press({0x013B, 0x013C, 0x0140});
  EXPECT_EQ(SettingsOf(session).Block, SettingsBlock{});
  EXPECT_FALSE(SettingsOf(session).SettingsChanged);

  ViewerSession monochrome(Options(1, 0));
  monochrome.Press(0x013B);
  EXPECT_EQ(SettingsOf(monochrome).Block.TextAttr, 0xF1);
}

TEST(DisplayCommands, DefaultColoursInEveryState) {
  for (std::uint8_t hues : {0, 1}) {
    ViewerSession session(Options(hues, 1));
    // 'h' toggles hues, so the colour keys land in whichever set is active. F9 still brings back
    // 0xF0, 0x3F and 0x0B, whether hues start off or on.
    session.Press({'h', 0x013B, 0x013E, 'h', kF9});
    const auto& block = SettingsOf(session).Block;
    EXPECT_EQ(block.TextAttr, 0xF0);
    EXPECT_EQ(block.MessageAttr, 0x3F);
    EXPECT_EQ(block.FindAttr, 0x0B);
    EXPECT_TRUE(SettingsOf(session).SettingsChanged);
  }
}

TEST(DisplayCommands, HuesToggleAndSwapTheColourSetsOnlyOnAColourMonitor) {
  struct Case {
    const char* Name;
    std::uint8_t HueMode, ColourMonitor;
    std::vector<console::KeyCode> Keys;
    std::uint8_t HueModeAfter;
    Attribute Text, AltText;
    char HueState;  // the command bar's sign of the hue state
  };
  // Traced: from 0xF0, key 0x013C gives text 0x00. Turning hues on swaps it with the alternate
  // 0xF0, and turning them off swaps it back. On a monochrome monitor 0xF1 stays put and only
  // HueMode flips.
  const Case cases[] = {
      // The text background stepped in the hues-off set goes with that set.
      {"colour, hues on", 0, 1, {0x013C, 'h'}, 1, 0xF0, 0x00, '\x13'},
      {"colour, hues on and off again", 0, 1, {0x013C, 'h', 'h'}, 0, 0x00, 0xF0, '!'},
      {"monochrome, hues off", 1, 0, {0x013B, 'h'}, 0, 0xF1, 0xF0, '!'},
  };
  for (const Case& c : cases) {
    ViewerSession session(Options(c.HueMode, c.ColourMonitor));
    for (console::KeyCode k : c.Keys) session.Press(k);
    const auto& block = SettingsOf(session).Block;
    EXPECT_EQ(block.HueMode, c.HueModeAfter) << c.Name;
    EXPECT_EQ(block.TextAttr, c.Text) << c.Name;
    EXPECT_EQ(block.AltTextAttr, c.AltText) << c.Name;
    // Column 49 of the command bar on row 24 carries a different character for each hue state.
    EXPECT_EQ(session.Row(24)[49], c.HueState) << c.Name;
  }
}

TEST(DisplayCommands, TabsToggleWithoutChangingSettings) {
  ViewerSession session(Options(1, 1));
  // The margin takes column 0. The tab after the five letters of "first" spreads to three blanks,
  // so "line" starts eight columns into the text.
  EXPECT_EQ(session.Text(1), " first   line");
  session.Press('t');
  // 't' shows the tab as it is and 'T' expands it again, and neither counts as a settings change.
  EXPECT_EQ(session.Text(1), " first\tline");
  EXPECT_FALSE(SettingsOf(session).SettingsChanged);
  session.Press('T');
  EXPECT_EQ(session.Text(1), " first   line");
}

TEST(DisplayCommands, TabSizeEntries) {
  struct Case {
    std::vector<console::KeyCode> Keys;
    std::uint8_t Size;
    bool Changed;
  };
  // Traced: with two digits the tens digit is held to 5, so 75 gives 55 and 99 gives 59, while 12
  // stays 12. Enter marks the settings changed even when the size stays; only Esc leaves both
  // alone.
  const Case cases[] = {
      {{'8', kEnter}, 8, true},
      {{'1', '2', kEnter}, 12, true},
      {{'7', '5', kEnter}, 55, true},
      {{'9', '9', kEnter}, 59, true},
      {{'0', kEnter}, 0, true},
      {{'3', kEscape}, 8, false},
      {{kEnter}, 8, true},               // no digit: the size stays
      {{kRight, '4', kEnter}, 8, true},  // blank, then a digit: the size stays
      {{'x', '5', kEnter}, 5, true},     // only digits are taken
  };
  for (const Case& c : cases) {
    ViewerSession session(Options(1, 1));
    session.Press('s');
    EXPECT_EQ(session.Row(24).substr(0, 13), " Tab size:   ");
    for (console::KeyCode k : c.Keys) session.Press(k);
    EXPECT_EQ(SettingsOf(session).Block.TabSize, c.Size);
    EXPECT_EQ(SettingsOf(session).SettingsChanged, c.Changed);
    // However the entry ends, the command bar's usual end comes back in place of the 13-column
    // prompt.
    EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
  }
}

TEST(DisplayCommands, TabSizeZeroTakesNoRoom) {
  ViewerSession session(Options(1, 1));
  session.Press({'s', '0', kEnter});
  // With a size of 0 a tab expands to no blanks at all, which joins the two words.
  EXPECT_EQ(session.Text(1), " firstline");
}

TEST(DisplayCommands, RowsSwitchLayoutsAndRestartTheView) {
  ViewerSession session(Options(1, 1));
  // The view is moved first so that 'r' can be seen sending it back to the start.
  session.Press({kPageDown, 'b'});
  session.Press('r');
  EXPECT_EQ(session.Rows(), 50);
  EXPECT_EQ(session.Viewer().CurrentLayout().RowsPerPage, 48);
  EXPECT_EQ(session.Position(), document::ViewPosition{});
  EXPECT_EQ(CommandBarEnd(session.Row(49)), kCommandBarEnd);
  EXPECT_EQ(session.Row(49).substr(52, 2), "  ");
  EXPECT_EQ(session.Text(48), " Line 47");
  EXPECT_EQ(session.Viewer().Index().LastPage, 1u);
  // Switching rows is not a settings change, and a second 'r' returns to 25 rows with 23 for text.
  EXPECT_FALSE(SettingsOf(session).SettingsChanged);
  session.Press('r');
  EXPECT_EQ(session.Rows(), 25);
  EXPECT_EQ(session.Viewer().CurrentLayout().RowsPerPage, 23);
}

TEST(DisplayCommands, RowsOnACgaOnlyRestartTheView) {
  SessionOptions options = Options(1, 1);
  // A CGA adapter stays at 25 rows, yet 'r' still sends the view back to the start.
  options.Video = {platform::AdapterKind::kCga, 25, 0, 9};
  ViewerSession session(options);
  session.Press({kEnd, 'r'});
  EXPECT_EQ(session.Rows(), 25);
  EXPECT_EQ(session.Position(), document::ViewPosition{});
}

TEST(DisplayCommands, RowsKeepTheFindHistory) {
  ViewerSession session(Options(1, 1));
  session.Press('f');
  session.Type("Line 30");
  session.Press({kEnter, 'r'});
  // The search made before the switch stays in the history, and its highlight stays on.
  EXPECT_EQ(session.Viewer().Find().FindHistory.Size(), 1u);
  EXPECT_TRUE(session.Viewer().CurrentView().FoundLineHighlight);
}

}  // namespace
}  // namespace inkpeek::testing
