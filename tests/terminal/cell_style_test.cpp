// PC attributes as terminal colours.

#include "terminal/cell_style.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

TEST(CellStyleTest, AnsiColourSwapsBlueAndRed) {
  const std::uint8_t expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (std::uint8_t pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(AnsiColour(pc), expected[pc]) << "PC colour " << int{pc};
    EXPECT_EQ(AnsiColour(AnsiColour(pc)), pc);
  }
}

struct Case {
  std::uint8_t attribute;
  bool Blinking;
  ColourDepth Depth;
  CellStyle Style;
};

TEST(CellStyleTest, ShowsEachAttributeAsTheTerminalCan) {
  using enum ColourDepth;
  const Case cases[] = {
      // Black on bright white, the text colours; bars; the found line.
      {0xF0, false, kSixteen, {0, 15, false, false, false}},
      {0x3F, false, kSixteen, {15, 6, false, false, false}},
      {0x0B, false, kSixteen, {14, 0, false, false, false}},
      {0x14, false, kSixteen, {1, 4, false, false, false}},  // red on blue
      // Blinking selected: bit 7 blinks, the background stays dim.
      {0xF0, true, kSixteen, {0, 7, false, true, false}},
      {0x70, true, kSixteen, {0, 7, false, false, false}},
      {0x9E, true, kSixteen, {11, 4, false, true, false}},
      // Eight colours: bright foreground bold, bright background dim.
      {0xF0, false, kEight, {0, 7, false, false, false}},
      {0x1E, false, kEight, {3, 4, true, false, false}},
      {0x3F, false, kEight, {7, 6, true, false, false}},
      // No colours: lighter background than foreground in reverse, bright bold.
      {0xF0, false, kNone, {7, 0, false, false, true}},
      {0x07, false, kNone, {7, 0, false, false, false}},
      {0x3F, false, kNone, {7, 0, true, false, false}},
      {0x70, true, kNone, {7, 0, false, false, true}},
  };
  for (const Case& c : cases) {
    const CellStyle style = StyleOf(c.attribute, c.Blinking, c.Depth);
    EXPECT_EQ(style, c.Style) << "attribute " << std::hex << int{c.attribute} << " blinking "
                              << c.Blinking << " depth " << static_cast<int>(c.Depth);
  }
}

}  // namespace
}  // namespace inkpeek::terminal
