#include "terminal/colour_palette.h"

namespace inkpeek::terminal {
namespace {

constexpr int kDirectColours = 0x1000000;

bool UserSaysTrueColour(std::string_view colourTerm) {
  return colourTerm == "truecolor" || colourTerm == "24bit";
}

// Direct-colour terminfo entries still give the lowest colour numbers to the
// terminal's own palette (xterm-direct below 8, xterm-direct256 below 256),
// so black and blue would come out as palette colours. One more step of
// green, which no eye tells apart, lifts them clear.
int DirectColourNumber(std::uint32_t rgb) {
  constexpr std::uint32_t kFirstUnambiguous = 0x100;
  return static_cast<int>(rgb < kFirstUnambiguous ? rgb | kFirstUnambiguous : rgb);
}

}  // namespace

ColourChoice ChooseColours(const ColourCapabilities& terminal) {
  using enum ColourDepth;
  if (terminal.Colours < 8) return {kNone, Palette::kTerminal};
  if (terminal.Rgb && terminal.Colours >= kDirectColours) {
    if (UserSaysTrueColour(terminal.ColourTerm)) return {kSixteen, Palette::kVga};
    return {terminal.BrightByNumber ? kSixteen : kEight, Palette::kTerminal};
  }
  return {terminal.Colours >= 16 ? kSixteen : kEight, Palette::kTerminal};
}

std::array<int, 16> ColourNumbers(Palette palette) {
  std::array<int, 16> numbers{};
  for (std::uint8_t ansi = 0; ansi < numbers.size(); ++ansi) {
    const std::uint8_t pc = AnsiColour(ansi);  // the swap of blue and red undoes itself
    numbers[ansi] = palette == Palette::kVga ? DirectColourNumber(kVgaColours[pc]) : ansi;
  }
  return numbers;
}

}  // namespace inkpeek::terminal
