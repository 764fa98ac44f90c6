// The adapter a terminal stands for, by its height and its width.

#include "terminal/adapter_config.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

using platform::AdapterKind;
using platform::BiosDataArea;
using platform::VideoAdapter;

// One expected configuration per terminal height. Read down the table: StartRows is clamped to
// 5..255, TextRows is capped at 25, and TallRows stays 0 up to 25 rows and then takes the clamped
// height.
struct Case {
  int TerminalRows;
  AdapterKind Kind;
  int StartRows;
  int TextRows;
  int TallRows;
};

TEST(AdapterConfigTest, FollowsTheTerminalsHeight) {
  using enum AdapterKind;
  // Only 43 rows expects kEga; every other height expects kVga. For example, 300 rows gives
  // StartRows 255, TextRows 25 and TallRows 255, while 1 row is raised to 5 with TallRows 0.
  const Case cases[] = {
      {1, kVga, 5, 5, 0},        {5, kVga, 5, 5, 0},     {24, kVga, 24, 24, 0},
      {25, kVga, 25, 25, 0},     {26, kVga, 26, 25, 26}, {42, kVga, 42, 25, 42},
      {43, kEga, 43, 25, 43},    {49, kVga, 49, 25, 49}, {50, kVga, 50, 25, 50},
      {53, kVga, 53, 25, 53},    {80, kVga, 80, 25, 80}, {255, kVga, 255, 25, 255},
      {300, kVga, 255, 25, 255},
  };
  for (const Case& c : cases) {
    const VideoAdapter::Config config = AdapterConfigForRows(c.TerminalRows);
    EXPECT_EQ(config.Kind, c.Kind) << c.TerminalRows << " rows";
    EXPECT_EQ(config.StartRows, c.StartRows) << c.TerminalRows << " rows";
    EXPECT_EQ(config.TextRows, c.TextRows) << c.TerminalRows << " rows";
    EXPECT_EQ(config.TallRows, c.TallRows) << c.TerminalRows << " rows";
  }
}

TEST(AdapterConfigTest, TheAdapterStartsInTheModeTheTerminalCanShow) {
  // Every height here lies inside 5..255, so the adapter built from the config must report exactly
  // the terminal's height. Each height gets a fresh BiosDataArea, so each adapter starts from an
  // untouched data area.
  for (const int rows : {5, 24, 25, 40, 43, 50, 53, 255}) {
    BiosDataArea dataArea;
    const VideoAdapter adapter(dataArea, AdapterConfigForRows(rows));
    EXPECT_EQ(adapter.Rows(), rows);
  }
}

// As wide as the terminal from 80 to 255 columns; a narrower terminal shows
// part of an 80-column screen.
TEST(AdapterConfigTest, FollowsTheTerminalsWidth) {
  // Widths below 80 expect 80 and widths above 255 expect 255: 1 gives 80, 256 gives 255, and 132
  // stays 132. Rows stay 25 throughout, so the width never changes the height.
  const std::pair<int, int> cases[] = {{1, 80},    {79, 80},   {80, 80},  {81, 81},
                                       {132, 132}, {255, 255}, {256, 255}};
  for (const auto& [terminalColumns, columns] : cases) {
    BiosDataArea dataArea;
    const VideoAdapter adapter(dataArea, AdapterConfigForSize(25, terminalColumns));
    EXPECT_EQ(adapter.Columns(), columns) << terminalColumns << " columns";
    EXPECT_EQ(adapter.Rows(), 25) << terminalColumns << " columns";
  }
}

}  // namespace
}  // namespace inkpeek::terminal
