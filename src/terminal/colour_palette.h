#pragma once
// Which colours the PC's sixteen become on the terminal: the terminal's own
// (its theme decides how they look), or, where the terminal can show any RGB
// colour, the exact ones of the VGA palette.

#include <array>
#include <cstdint>
#include <string_view>

#include "terminal/cell_style.h"

namespace inkpeek::terminal {

enum class Palette : std::uint8_t { kTerminal, kVga };

// The VGA palette's colours as 0xRRGGBB, in PC order (0 black, 1 blue, 6
// brown, 14 yellow...).
inline constexpr std::array<std::uint32_t, 16> kVgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// What terminfo and the environment say about the terminal's colours.
struct ColourCapabilities {
  int Colours = 0;              // terminfo's colors; 0 when curses cannot use colour
  bool Rgb = false;             // terminfo's RGB flag: colour numbers are 0xRRGGBB values
  bool BrightByNumber = true;   // colour numbers 8 to 15 name the terminal's bright colours
  std::string_view ColourTerm;  // the user's COLORTERM
};

struct ColourChoice {
  ColourDepth Depth = ColourDepth::kNone;
  Palette ChosenPalette = Palette::kTerminal;
  bool operator==(const ColourChoice&) const = default;
};

// The VGA palette needs both the user's word that the terminal shows 24-bit
// colour (COLORTERM "truecolor" or "24bit") and a terminfo entry that takes
// RGB values (the RGB flag with 2^24 colours, as xterm-direct has); either
// alone does not make the colours right. An RGB entry without that word
// shows the terminal's colours, only eight of them if its numbers 8 to 15
// are RGB values too.
ColourChoice ChooseColours(const ColourCapabilities& terminal);

// The curses colour number of each ANSI colour (by ANSI number, 0 to 15).
std::array<int, 16> ColourNumbers(Palette palette);

}  // namespace inkpeek::terminal
