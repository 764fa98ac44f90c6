#include "terminal/glyph_fallback.h"

#include <string_view>

namespace inkpeek::terminal {
namespace {

// For each byte of a range, its stand-in and whether it is a line-drawing
// letter ('#') or plain ASCII ('.').
struct Range {
  std::string_view Characters;
  std::string_view Kinds;
};

// 00h-1Fh: smileys, card suits, notes, arrows.
constexpr Range kLow = {" @@*`**~0oO&+dd*><|!PS_|-.+,L-^v", "....#..##...............####...."};
// 80h-FFh: accented letters, box drawing, shades, Greek, mathematics.
constexpr Range kHigh = {
    "CueaaaaceeeiiiAAEaAooouuyOUc}YPf"
    "aiounNao?--%%!<>"
    "haaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl00000"
    "aBG{SsutFTOd8fen"
    "=gzy()/~f~.vn20 ",
    "............................#..."
    "................"
    "################"
    "################"
    "################"
    "...#............"
    ".###....##....#."};

static_assert(kLow.Characters.size() == 0x20 && kLow.Kinds.size() == 0x20);
static_assert(kHigh.Characters.size() == 0x80 && kHigh.Kinds.size() == 0x80);

Glyph From(const Range& range, std::size_t index) {
  return Glyph{static_cast<char32_t>(range.Characters[index]), range.Kinds[index] == '#'};
}

}  // namespace

Glyph FallbackGlyph(std::uint8_t byte) {
  if (byte < 0x20) return From(kLow, byte);
  if (byte == 0x7F) return Glyph{'^', false};  // the house
  if (byte < 0x80) return Glyph{byte, false};
  return From(kHigh, byte - 0x80u);
}

}  // namespace inkpeek::terminal
