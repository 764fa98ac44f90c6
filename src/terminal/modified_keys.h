#pragma once
// Keys with Ctrl, Alt or Shift held send sequences of their own that ncurses
// only knows when terminfo names them (kEND5 for Ctrl+End...). These tables
// say which names to look up, and which common xterm sequences to define
// when the terminal type lacks them.

#include <cstdint>
#include <string>
#include <vector>

namespace inkpeek::terminal {

struct NamedSequence {
  std::string Capability;  // extended terminfo name, e.g. "kEND5"
  std::uint16_t Word;      // the BIOS word of that key
};

// xterm's names for the grey keys with modifiers: kUP, kDN (Shift) and
// kUP3 ... kDC7 (3 Alt, 4 Shift+Alt, 5 Ctrl, 6 Ctrl+Shift, 7 Ctrl+Alt).
std::vector<NamedSequence> ModifiedKeyCapabilities();

// The sequences xterm and its followers send for the grey keys with
// modifiers ("\033[1;5F" Ctrl+End, "\033[4;5~" ...), and rxvt's forms.
std::vector<std::string> FallbackKeySequences();

}  // namespace inkpeek::terminal
