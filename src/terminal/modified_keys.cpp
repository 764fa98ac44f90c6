/*
 * Builds two lists for the grey keys held with modifiers, both from the kGreyKeys table: terminfo
 * capability names paired with the BIOS word each should produce, and raw escape sequences to
 * define when the terminal type lacks them. Each xterm modifier parameter becomes Modifiers
 * through XtermModifiers, and each key and modifier pair becomes a word through KeyWord. Names
 * cover parameters 3 to 7, plus kUP and kDN for Shift; sequences cover 2 to 8.
 */
#include "terminal/modified_keys.h"

#include <array>
#include <string_view>

#include "terminal/pc_keyboard.h"

namespace inkpeek::terminal {
namespace {

struct GreyKey {
  std::string_view TerminfoName;
  PcKey Key;
  std::string_view CsiFinals;       // CSI 1;m <final>
  // Both slots are tried for each key; a zero slot adds no sequence, so Insert yields only its "2"
  // form.
  std::array<int, 2> TildeNumbers;  // CSI n;m ~, 0 for none
};

constexpr std::array<GreyKey, 10> kGreyKeys = {{
    {"UP", PcKey::kUp, "A", {0, 0}},
    {"DN", PcKey::kDown, "B", {0, 0}},
    {"RIT", PcKey::kRight, "C", {0, 0}},
    {"LFT", PcKey::kLeft, "D", {0, 0}},
    {"HOM", PcKey::kHome, "H", {1, 7}},
    {"END", PcKey::kEnd, "F", {4, 8}},
    {"IC", PcKey::kInsert, "", {2, 0}},
    {"DC", PcKey::kDelete, "", {3, 0}},
    {"PRV", PcKey::kPageUp, "", {5, 0}},
    {"NXT", PcKey::kPageDown, "", {6, 0}},
}};

}  // namespace

std::vector<NamedSequence> ModifiedKeyCapabilities() {
  std::vector<NamedSequence> names;
  // Unnumbered kUP and kDN stand for parameter 2 (Shift); no other key gets a Shift name from this
  // function.
  names.push_back({"kUP", KeyWord(PcKey::kUp, XtermModifiers(2))});
  names.push_back({"kDN", KeyWord(PcKey::kDown, XtermModifiers(2))});
  for (const GreyKey& grey : kGreyKeys) {
    // For example, End with parameter 5 gives the name "kEND5" paired with KeyWord(kEnd, Ctrl).
    for (int parameter = 3; parameter <= 7; ++parameter) {
      std::string name(1, 'k');
      name.append(grey.TerminfoName).append(std::to_string(parameter));
      names.push_back({name, KeyWord(grey.Key, XtermModifiers(parameter))});
    }
  }
  return names;
}

std::vector<std::string> FallbackKeySequences() {
  std::vector<std::string> sequences;
  for (const GreyKey& grey : kGreyKeys) {
    for (int parameter = 2; parameter <= 8; ++parameter) {
      std::string modifier(1, ';');
      modifier.append(std::to_string(parameter));
      // For End with parameter 5 this adds "\033[1;5F", then the tilde loop adds "\033[4;5~" and
      // "\033[8;5~"; keys with empty CsiFinals, such as Insert, get only their tilde forms.
      for (const char final : grey.CsiFinals) sequences.push_back("\033[1" + modifier + final);
      for (const int number : grey.TildeNumbers) {
        if (number != 0) sequences.push_back("\033[" + std::to_string(number) + modifier + "~");
      }
    }
  }
  // Home and End as the Linux console, screen, tmux and rxvt send them.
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

}  // namespace inkpeek::terminal
