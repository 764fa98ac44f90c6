// Which colours the PC's sixteen become, by what the terminal can show.

#include "terminal/colour_palette.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

constexpr int kDirect = 0x1000000;

struct Case {
  ColourCapabilities Terminal;
  ColourChoice Choice;
};

TEST(ColourPaletteTest, TheVgaPaletteNeedsTrueColourAndAnRgbEntry) {
  using enum ColourDepth;
  constexpr ColourChoice kVga{kSixteen, Palette::kVga};
  constexpr ColourChoice kOwnSixteen{kSixteen, Palette::kTerminal};
  constexpr ColourChoice kOwnEight{kEight, Palette::kTerminal};
  const Case cases[] = {
      // xterm-direct with the user's word for 24-bit colour, in either spelling.
      {{kDirect, true, false, "truecolor"}, kVga},
      {{kDirect, true, false, "24bit"}, kVga},
      {{kDirect, true, true, "truecolor"}, kVga},
      // The word alone, on an indexed entry (xterm-256color), is not enough...
      {{256, false, true, "truecolor"}, kOwnSixteen},
      // ...nor an RGB flag whose colours are fewer than 24 bits can name.
      {{256, true, true, "truecolor"}, kOwnSixteen},
      // An RGB entry without the word keeps the terminal's colours: sixteen
      // where its numbers 8 to 15 still name them (xterm-direct16), else eight.
      {{kDirect, true, true, ""}, kOwnSixteen},
      {{kDirect, true, false, ""}, kOwnEight},
      {{kDirect, true, false, "yes"}, kOwnEight},
      {{kDirect, true, false, "TrueColor"}, kOwnEight},
      // Indexed entries as they always were.
      {{256, false, true, ""}, kOwnSixteen},
      {{16, false, true, "truecolor"}, kOwnSixteen},
      {{8, false, true, "truecolor"}, kOwnEight},
      {{0, false, true, "truecolor"}, ColourChoice{kNone, Palette::kTerminal}},
      {{kDirect, false, true, "truecolor"}, kOwnSixteen},  // 2^24 colours but no RGB flag
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseColours(c.Terminal), c.Choice)
        << "colours " << c.Terminal.Colours << " rgb " << c.Terminal.Rgb << " bright by number "
        << c.Terminal.BrightByNumber << " COLORTERM '" << c.Terminal.ColourTerm << "'";
  }
}

TEST(ColourPaletteTest, TheVgaColoursInPcOrder) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (std::size_t pc = 0; pc < 16; ++pc) EXPECT_EQ(kVgaColours[pc], expected[pc]) << pc;
}

TEST(ColourPaletteTest, ColourNumbersByAnsiColour) {
  // The terminal's own: the ANSI numbers themselves.
  const std::array<int, 16> own = ColourNumbers(Palette::kTerminal);
  for (int ansi = 0; ansi < 16; ++ansi) EXPECT_EQ(own[static_cast<std::size_t>(ansi)], ansi);

  // The VGA's: RGB values, with ANSI's red (1) the PC's red (4). Black and
  // blue sit one step of green above the numbers direct-colour entries give
  // to the terminal's palette.
  const std::array<int, 16> expected = {0x000100, 0xAA0000, 0x00AA00, 0xAA5500, 0x0001AA, 0xAA00AA,
                                        0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                        0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  EXPECT_EQ(ColourNumbers(Palette::kVga), expected);
}

}  // namespace
}  // namespace inkpeek::terminal
