#pragma once
// The keys of the main loop and the commands they run, searched in this order.
// F1 to F6 are not here: the main loop hands them to the colour command first.

#include <array>
#include <cstdint>
#include <optional>

#include "console/key_code.h"

namespace inkpeek::shell {

enum class Command : std::uint8_t {
  kLineUp,
  kLineDown,
  kPageDown,
  kPageUp,
  kColumnLeft,
  kColumnRight,
  kGoHome,
  kGoEnd,
  kQuit,
  kFind,
  kFindWithoutHighlight,
  kFindNext,
  kFindPrevious,
  kColumnOne,
  kToggleHues,
  kSetTabSize,
  kToggleTabs,
  kShowHelp,
  kSetBookmark,
  kJumpToBookmark,
  kSwapWithBookmark,
  kPrintFile,
  kDefaultColours,
  kToggleRowMode,
  kPrintTopLine,
  kFindTopLine,
  kReturnFromTopLine,
  kCount
};

struct KeyBinding {
  KeyCode code;
  Command command;
};

inline constexpr std::array<KeyBinding, 29> kKeyTable{{
    {key::kUp, Command::kLineUp},
    {key::kDown, Command::kLineDown},
    {key::kPageDown, Command::kPageDown},
    {key::kPageUp, Command::kPageUp},
    {key::kLeft, Command::kColumnLeft},
    {key::kRight, Command::kColumnRight},
    {key::kHome, Command::kGoHome},
    {key::kEnd, Command::kGoEnd},
    {'q', Command::kQuit},
    {'f', Command::kFind},
    {key::kAltF, Command::kFindWithoutHighlight},
    {'n', Command::kFindNext},
    {'a', Command::kFindNext},
    {'p', Command::kFindPrevious},
    {key::kEscape, Command::kQuit},
    {'<', Command::kColumnOne},
    {'h', Command::kToggleHues},
    {'s', Command::kSetTabSize},
    {'t', Command::kToggleTabs},
    {'?', Command::kShowHelp},
    {'b', Command::kSetBookmark},
    {'j', Command::kJumpToBookmark},
    {'w', Command::kSwapWithBookmark},
    {key::kAltP, Command::kPrintFile},
    {key::kF9, Command::kDefaultColours},
    {'r', Command::kToggleRowMode},
    {key::kAltT, Command::kPrintTopLine},
    {'l', Command::kFindTopLine},
    {key::kAltL, Command::kReturnFromTopLine},
}};

// The command of the first entry with this key code, if any. Letters must
// already be folded to lower case.
constexpr std::optional<Command> LookUpKey(KeyCode code) {
  for (const KeyBinding& binding : kKeyTable) {
    if (binding.code == code) return binding.command;
  }
  return std::nullopt;
}

}  // namespace inkpeek::shell
