#pragma once
// Stand-ins for the PC's glyphs where the locale cannot show their Unicode
// forms: VT100 line drawing for boxes, shades and a few symbols, ASCII
// look-alikes for the rest.

#include <cstdint>

namespace inkpeek::terminal {

struct Glyph {
  char32_t Character = ' ';
  // `character` is a VT100 alternate-character-set letter ('q' a horizontal
  // line, 'l' an upper left corner...), which ncurses draws as the terminal
  // can (A_ALTCHARSET).
  bool LineDrawing = false;
  bool operator==(const Glyph&) const = default;
};

Glyph FallbackGlyph(std::uint8_t byte);

}  // namespace inkpeek::terminal
