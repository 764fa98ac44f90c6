/*
 * Derives two lists of modified-key sequences for the key reader from one table of grey keys. The
 * first pairs terminfo capability names with the BIOS key word each stands for. The second holds
 * raw xterm, console and rxvt sequences to define where terminfo lacks them.
 */
#include "platform/terminal/modified_keys.h"

#include <array>
#include <string_view>

#include "platform/terminal/pc_keyboard.h"

namespace inkpeek::platform::terminal {
namespace {

struct GreyKey {
  std::string_view terminfoName;
  PcKey key;
  char csiFinal;    // CSI 1;m <final>, or 0
  int tildeNumber;  // CSI n;m ~, or 0
};

// Each key sets exactly one of csiFinal and tildeNumber, and that choice picks the sequence form
// below.
constexpr std::array<GreyKey, 10> kGreyKeys = {{
    {"UP", PcKey::kUp, 'A', 0},
    {"DN", PcKey::kDown, 'B', 0},
    {"RIT", PcKey::kRight, 'C', 0},
    {"LFT", PcKey::kLeft, 'D', 0},
    {"HOM", PcKey::kHome, 'H', 0},
    {"END", PcKey::kEnd, 'F', 0},
    {"IC", PcKey::kInsert, 0, 2},
    {"DC", PcKey::kDelete, 0, 3},
    {"PRV", PcKey::kPageUp, 0, 5},
    {"NXT", PcKey::kPageDown, 0, 6},
}};

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4.
Modifiers modifiersOf(int parameter) {
  // Parameter 6 gives bits 5, which means Shift and Ctrl; the flags are passed in the order Shift,
  // Ctrl, Alt.
  const int bits = parameter - 1;
  return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

}  // namespace

std::vector<NamedSequence> modifiedKeyCapabilities() {
  std::vector<NamedSequence> names;
  names.push_back({"kUP", keyWord(PcKey::kUp, modifiersOf(2))});
  names.push_back({"kDN", keyWord(PcKey::kDown, modifiersOf(2))});
  for (const GreyKey& grey : kGreyKeys) {
    // Parameters 3 to 7 are Alt, Shift+Alt, Ctrl, Shift+Ctrl and Ctrl+Alt, so kLFT5 is Ctrl+Left.
    // Shift (2) appears only as kUP and kDN above.
    for (int parameter = 3; parameter <= 7; ++parameter) {
      names.push_back({"k" + std::string(grey.terminfoName) + std::to_string(parameter),
                       keyWord(grey.key, modifiersOf(parameter))});
    }
  }
  return names;
}

std::vector<std::string> fallbackKeySequences() {
  std::vector<std::string> sequences;
  for (const GreyKey& grey : kGreyKeys) {
    // Parameters 2 to 8 cover every mix of Shift, Alt and Ctrl: Up with 5 gives ESC [1;5A, and
    // Delete with 2 gives ESC [3;2~.
    for (int parameter = 2; parameter <= 8; ++parameter) {
      const std::string modifier = ";" + std::to_string(parameter);
      sequences.push_back(grey.csiFinal != 0
                              ? "\033[1" + modifier + grey.csiFinal
                              : "\033[" + std::to_string(grey.tildeNumber) + modifier + "~");
    }
  }
  // Home and End as the Linux console, screen and tmux send them.
  for (const std::string_view plain :
       {"\033[1~", "\033[4~", "\033[7~", "\033[8~", "\033[H", "\033[F", "\033OH", "\033OF"}) {
    sequences.emplace_back(plain);
  }
  // rxvt's Ctrl+End and friends: Ctrl marked by '^' in place of '~'.
  for (const std::string_view rxvt :
       {"\033[7^", "\033[8^", "\033[2^", "\033[3^", "\033[5^", "\033[6^"}) {
    sequences.emplace_back(rxvt);
  }
  return sequences;
}

}  // namespace inkpeek::platform::terminal
