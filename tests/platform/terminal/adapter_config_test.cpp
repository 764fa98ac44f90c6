// The adapter a terminal stands for, by its height.

#include "platform/terminal/adapter_config.h"

#include <gtest/gtest.h>

namespace inkpeek::platform::terminal {
namespace {

// One row of the table: a terminal height, and the adapter kind, starting rows and tall rows that
// adapterConfigForRows is expected to choose.
struct Case {
  int terminalRows;
  AdapterKind kind;
  int startRows;
  int tallRows;
};

TEST(AdapterConfigTest, FollowsTheTerminalsHeight) {
  using enum AdapterKind;
  // The choice steps at 43, 50 and 53 rows. For example, 49 rows gives kEga with 43, while
  // anything under 43 falls back to kVga at 25 rows with tallRows 0.
  const Case cases[] = {
      {1, kVga, 25, 0},   {24, kVga, 25, 0},  {25, kVga, 25, 0},  {42, kVga, 25, 0},
      {43, kEga, 43, 43}, {49, kEga, 43, 43}, {50, kVga, 50, 50}, {52, kVga, 50, 50},
      {53, kVga, 53, 53}, {80, kVga, 53, 53},
  };
  for (const Case& c : cases) {
    const VideoAdapter::Config config = adapterConfigForRows(c.terminalRows);
    EXPECT_EQ(config.kind, c.kind) << c.terminalRows << " rows";
    EXPECT_EQ(config.startRows, c.startRows) << c.terminalRows << " rows";
    EXPECT_EQ(config.tallRows, c.tallRows) << c.terminalRows << " rows";
  }
}

TEST(AdapterConfigTest, TheAdapterStartsInTheModeTheTerminalCanShow) {
  // Each starting height from the table gives an adapter that reports exactly that many rows.
  for (const int rows : {25, 43, 50, 53}) {
    BiosDataArea dataArea;
    const VideoAdapter adapter(dataArea, adapterConfigForRows(rows));
    EXPECT_EQ(adapter.rows(), rows);
  }
}

}  // namespace
}  // namespace inkpeek::platform::terminal
