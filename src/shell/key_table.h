#pragma once
// The keys of the main loop and the commands they run, searched in this order.
// Each entry names the member function it runs; the object it runs on is the
// one of that class among the viewer's commands.

#include <array>
#include <optional>
#include <tuple>
#include <type_traits>

#include "commands/display_commands.h"
#include "commands/find_commands.h"
#include "commands/help_screen.h"
#include "commands/navigation.h"
#include "commands/printing.h"
#include "commands/quit.h"
#include "commands/redraw.h"
#include "console/key_code.h"

namespace inkpeek::shell {

// The objects whose member functions the keys run, one of each class.
using CommandObjects =
    std::tuple<commands::Navigation&, commands::FindCommands&, commands::DisplayCommands&,
               commands::HelpScreen&, commands::Printing&, commands::QuitRequest&>;

using Command = commands::Redraw (*)(CommandObjects&);

template <class Method>
struct ClassOf;
template <class Object, class Result>
struct ClassOf<Result (Object::*)()> {
  using type = Object;
};

// The command that calls `method` on the object of its class; a method that
// draws for itself leaves nothing to redraw.
template <auto method>
commands::Redraw Run(CommandObjects& objects) {
  auto& object = std::get<typename ClassOf<decltype(method)>::type&>(objects);
  if constexpr (std::is_void_v<decltype((object.*method)())>) {
    (object.*method)();
    return commands::Redraw::kNothing;
  } else {
    return (object.*method)();
  }
}

struct KeyBinding {
  KeyCode code;
  Command command;
};

namespace cmd = commands;

inline constexpr std::array<KeyBinding, 37> kKeyTable{{
    {key::kUp, Run<&cmd::Navigation::LineUp>},
    {key::kDown, Run<&cmd::Navigation::LineDown>},
    {key::kPageDown, Run<&cmd::Navigation::PageDown>},
    {key::kPageUp, Run<&cmd::Navigation::PageUp>},
    {key::kLeft, Run<&cmd::Navigation::ColumnLeft>},
    {key::kRight, Run<&cmd::Navigation::ColumnRight>},
    {key::kHome, Run<&cmd::Navigation::GoHome>},
    {key::kEnd, Run<&cmd::Navigation::GoEnd>},
    {'q', Run<&cmd::QuitRequest::Quit>},
    {'f', Run<&cmd::FindCommands::Find>},
    {key::kAltF, Run<&cmd::FindCommands::FindWithoutHighlight>},
    {'n', Run<&cmd::FindCommands::FindNext>},
    {'a', Run<&cmd::FindCommands::FindNext>},
    {'p', Run<&cmd::FindCommands::FindPrevious>},
    {key::kEscape, Run<&cmd::QuitRequest::Quit>},
    {'<', Run<&cmd::Navigation::ColumnOne>},
    {'h', Run<&cmd::DisplayCommands::ToggleHues>},
    {'s', Run<&cmd::DisplayCommands::SetTabSize>},
    {'t', Run<&cmd::DisplayCommands::ToggleTabs>},
    {'?', Run<&cmd::HelpScreen::ShowHelp>},
    {'b', Run<&cmd::Navigation::SetBookmark>},
    {'j', Run<&cmd::Navigation::JumpToBookmark>},
    {'w', Run<&cmd::Navigation::SwapWithBookmark>},
    {key::kAltP, Run<&cmd::Printing::PrintFile>},
    {key::kF9, Run<&cmd::DisplayCommands::DefaultColours>},
    {'r', Run<&cmd::DisplayCommands::ToggleRowMode>},
    {key::kAltT, Run<&cmd::Printing::PrintTopLine>},
    {'l', Run<&cmd::FindCommands::FindTopLine>},
    {key::kAltL, Run<&cmd::FindCommands::ReturnFromTopLine>},
    {key::kF1, Run<&cmd::DisplayCommands::NextTextForeground>},
    {key::kF2, Run<&cmd::DisplayCommands::NextTextBackground>},
    {key::kF3, Run<&cmd::DisplayCommands::NextMessageForeground>},
    {key::kF4, Run<&cmd::DisplayCommands::NextMessageBackground>},
    {key::kF5, Run<&cmd::DisplayCommands::NextFindForeground>},
    {key::kF6, Run<&cmd::DisplayCommands::NextFindBackground>},
    // Keys the PC table leaves free, as other pagers use them.
    {' ', Run<&cmd::Navigation::PageDown>},
    {'/', Run<&cmd::FindCommands::Find>},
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
