// What ncurses reads, turned into the BIOS key words of a PC keyboard.

#include "terminal/key_decoder.h"

#include <gtest/gtest.h>
#include <ncursesw/curses.h>

#include <string>

namespace inkpeek::terminal {
namespace {

using Words = std::vector<std::uint16_t>;

// Short builders keep the case table readable: K wraps a curses key code and C wraps one
// character.
InputEvent K(int code) {
  return InputEvent::Key(code);
}
InputEvent C(char32_t c) {
  return InputEvent::Character(c);
}

// Splits text into one Character event per code point, the form a sequence takes when ncurses
// passes it through unrecognised.
std::vector<InputEvent> Characters(std::u32string_view text) {
  std::vector<InputEvent> events;
  for (const char32_t c : text) events.push_back(C(c));
  return events;
}

// Name labels any failure. Expected is the whole output for Events, so an empty vector means the
// input must produce no word at all.
struct Case {
  const char* Name;
  std::vector<InputEvent> Events;
  Words Expected;
};

// Events are decoded as one batch, so ESC pairs with what follows it. ESC then a letter gives an
// Alt word, and ESC then a curses key gives that key's Alt word. ESC ESC gives two Esc words, and
// ESC then a non-ASCII character gives a plain Esc followed by that character's word. A letter's
// case does not change its Alt word: 'f' and 'F' both give 0x2100. Characters without a CP437 form
// and unmapped curses keys produce nothing.
const std::vector<Case> kCases = {
    {"Up", {K(KEY_UP)}, {0x48E0}},
    {"Down", {K(KEY_DOWN)}, {0x50E0}},
    {"Left", {K(KEY_LEFT)}, {0x4BE0}},
    {"Right", {K(KEY_RIGHT)}, {0x4DE0}},
    {"Home", {K(KEY_HOME)}, {0x47E0}},
    {"Find as Home", {K(KEY_FIND)}, {0x47E0}},
    {"End", {K(KEY_END)}, {0x4FE0}},
    {"Select as End", {K(KEY_SELECT)}, {0x4FE0}},
    {"PgUp", {K(KEY_PPAGE)}, {0x49E0}},
    {"PgDn", {K(KEY_NPAGE)}, {0x51E0}},
    {"Ins", {K(KEY_IC)}, {0x52E0}},
    {"Del", {K(KEY_DC)}, {0x53E0}},
    {"Shift+Up", {K(KEY_SR)}, {0x48E0}},
    {"Shift+End", {K(KEY_SEND)}, {0x4FE0}},
    {"keypad Home", {K(KEY_A1)}, {0x4700}},
    {"keypad PgDn", {K(KEY_C3)}, {0x5100}},
    {"keypad Enter", {K(KEY_ENTER)}, {0xE00D}},
    {"F1", {K(KEY_F(1))}, {0x3B00}},
    {"F9", {K(KEY_F(9))}, {0x4300}},
    {"F10", {K(KEY_F(10))}, {0x4400}},
    {"F11", {K(KEY_F(11))}, {0x8500}},
    {"F12", {K(KEY_F(12))}, {0x8600}},
    {"Shift+F1 (F13)", {K(KEY_F(13))}, {0x5400}},
    {"Ctrl+F2 (F26)", {K(KEY_F(26))}, {0x5F00}},
    {"Alt+F12 (F60)", {K(KEY_F(60))}, {0x8C00}},
    {"Backspace key", {K(KEY_BACKSPACE)}, {0x0E08}},
    {"Backspace as DEL", {C(0x7F)}, {0x0E08}},
    {"Backspace as ^H", {C(0x08)}, {0x0E08}},
    {"Shift+Tab", {K(KEY_BTAB)}, {0x0F00}},
    {"Enter", {C('\r')}, {0x1C0D}},
    {"Ctrl+Enter", {C('\n')}, {0x1C0A}},
    {"Tab", {C('\t')}, {0x0F09}},
    {"Esc alone", {C(0x1B)}, {0x011B}},
    {"Esc twice", {C(0x1B), C(0x1B)}, {0x011B, 0x011B}},
    {"Alt+F", {C(0x1B), C('f')}, {0x2100}},
    {"Alt+Shift+F", {C(0x1B), C('F')}, {0x2100}},
    {"Alt+L", {C(0x1B), C('l')}, {0x2600}},
    {"Alt+P", {C(0x1B), C('p')}, {0x1900}},
    {"Alt+T", {C(0x1B), C('t')}, {0x1400}},
    {"Alt+Q", {C(0x1B), C('q')}, {0x1000}},
    {"Alt+Z", {C(0x1B), C('z')}, {0x2C00}},
    {"Alt+M", {C(0x1B), C('m')}, {0x3200}},
    {"Alt+1", {C(0x1B), C('1')}, {0x7800}},
    {"Alt+[ alone", {C(0x1B), C('[')}, {0x1A00}},
    {"Alt+O alone", {C(0x1B), C('O')}, {0x1800}},
    {"Alt+Up", {C(0x1B), K(KEY_UP)}, {0x9800}},
    {"Esc then a non-ASCII character", {C(0x1B), C(U'\u00e9')}, {0x011B, 0x0082}},
    {"lower-case letter", {C('a')}, {0x1E61}},
    {"upper-case letter", {C('Q')}, {0x1051}},
    {"digit", {C('7')}, {0x0837}},
    {"blank", {C(' ')}, {0x3920}},
    {"Ctrl+A", {C(0x01)}, {0x1E01}},
    {"Ctrl+C", {C(0x03)}, {0x2E03}},
    {"Ctrl+@", {C(0x00)}, {0x0300}},
    {"e acute", {C(U'\u00e9')}, {0x0082}},
    {"double box corner", {C(U'\u2554')}, {0x00C9}},
    {"alpha stays a character", {C(U'\u03b1')}, {0x00E0}},
    {"no CP437 form", {C(U'\u20ac')}, {}},
    {"unknown curses key", {K(KEY_MOUSE)}, {}},
    {"sequence ncurses did not know: Ctrl+End", Characters(U"\x1b[1;5F"), {0x75E0}},
    {"sequence ncurses did not know: Ctrl+End, VT220 style", Characters(U"\x1b[4;5~"), {0x75E0}},
    {"sequence ncurses did not know: Alt+Up", Characters(U"\x1b[1;3A"), {0x9800}},
    {"sequence of a key the PC lacks", Characters(U"\x1b[99~"), {}},
    {"sequence then a letter", Characters(U"\x1b[1;5Fq"), {0x75E0, 0x1071}},
    {"letters around Alt",
     Characters(U"a\x1b"
                U"fb"),
     {0x1E61, 0x2100, 0x3062}},
};

// Decode is called on a const decoder, once per case, so each case's events are decoded on their
// own.
TEST(KeyDecoderTest, TurnsWhatIsReadIntoPcKeyWords) {
  const KeyDecoder decoder;
  for (const Case& c : kCases) EXPECT_EQ(decoder.Decode(c.Events), c.Expected) << c.Name;
}

// Bind adds a curses key code after construction. The second check shows that an ESC before a
// bound key yields only the bound word: no Alt form and no separate Esc word.
TEST(KeyDecoderTest, KeysBoundAtRunTimeGiveTheirWords) {
  KeyDecoder decoder;
  constexpr int kCtrlEndCode = 0x1000;
  decoder.Bind(kCtrlEndCode, 0x75E0);
  EXPECT_EQ(decoder.Decode(std::vector{K(kCtrlEndCode)}), Words{0x75E0});
  EXPECT_EQ(decoder.Decode(std::vector{C(0x1B), K(kCtrlEndCode)}), Words{0x75E0});
}

// Scans every code point below 0x2600, one at a time. A character may produce no word, but any
// word it does produce must be non-zero.
TEST(KeyDecoderTest, NoReadGivesAZeroWord) {
  const KeyDecoder decoder;
  for (char32_t c = 0; c < 0x2600; ++c) {
    for (const std::uint16_t word : decoder.Decode(std::vector{C(c)})) {
      EXPECT_NE(word, 0) << "character " << static_cast<int>(c);
    }
  }
}

}  // namespace
}  // namespace inkpeek::terminal
