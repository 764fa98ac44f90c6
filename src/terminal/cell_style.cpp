/*
 * Splits a PC attribute into a foreground (low nibble) and a background (high nibble), then shows
 * them as colours, bold, blink or reverse, as the colour depth allows.
 */
#include "terminal/cell_style.h"

namespace inkpeek::terminal {
namespace {

constexpr std::uint8_t kBright = 0x08;

// Rough lightness of a PC colour, enough to tell which of two is lighter.
int Lightness(std::uint8_t pcColour) {
  // Green weighs most, then red, then blue, and intensity outweighs all three: yellow 0x0E scores
  // 6+3+10 = 19, and light blue 0x09 scores 1+10 = 11.
  return ((pcColour & 0x02) != 0 ? 6 : 0) + ((pcColour & 0x04) != 0 ? 3 : 0) +
         ((pcColour & 0x01) != 0 ? 1 : 0) + ((pcColour & kBright) != 0 ? 10 : 0);
}

}  // namespace

CellStyle StyleOf(std::uint8_t attribute, bool blinking, ColourDepth depth) {
  const std::uint8_t foreground = attribute & 0x0F;
  std::uint8_t background = attribute >> 4;
  CellStyle style;
  if (blinking) {
    // Bit 7 then makes the cell blink instead of brightening the background: 0x9F becomes blinking
    // bright white on blue.
    style.Blink = (background & kBright) != 0;
    background &= 0x07;
  }
  switch (depth) {
    case ColourDepth::kSixteen:
      style.Foreground = AnsiColour(foreground);
      style.Background = AnsiColour(background);
      break;
    case ColourDepth::kEight:
      style.Foreground = AnsiColour(foreground & 0x07);
      style.Background = AnsiColour(background & 0x07);
      style.Bold = (foreground & kBright) != 0;
      break;
    case ColourDepth::kNone:
      style.Foreground = 7;
      style.Background = 0;
      style.Bold = (foreground & kBright) != 0;
      // Only a strictly lighter background reverses the cell: 0x70, black on light grey, scores 10
      // against 0 and is shown reversed.
      style.Reverse = Lightness(background) > Lightness(foreground);
      break;
  }
  return style;
}

}  // namespace inkpeek::terminal
