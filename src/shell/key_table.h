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
#include "commands/row_mode.h"
#include "console/key_code.h"

namespace inkpeek::shell {

// The objects whose member functions the keys run, one of each class.
using CommandObjects =
    std::tuple<commands::Navigation&, commands::FindCommands&, commands::DisplayCommands&,
               commands::RowMode&, commands::HelpScreen&, commands::Printing&,
               commands::QuitRequest&>;

using KeyCommand = commands::Redraw (*)(CommandObjects&);

template <class Method>
struct ClassOf;
template <class Object, class Result>
struct ClassOf<Result (Object::*)()> {
  using Type = Object;
};

// The command that calls `Method` on the object of its class; a method that
// returns nothing changed nothing that is drawn.
template <auto Method>
commands::Redraw Run(CommandObjects& objects) {
  auto& object = std::get<typename ClassOf<decltype(Method)>::Type&>(objects);
  if constexpr (std::is_void_v<decltype((object.*Method)())>) {
    (object.*Method)();
    return commands::Redraw::kNothing;
  } else {
    return (object.*Method)();
  }
}

struct KeyBinding {
  console::KeyCode Code;
  KeyCommand Command;
};

namespace cmd = commands;

inline constexpr std::array<KeyBinding, 37> kKeyTable{{
    {console::key::kUp, Run<&cmd::Navigation::LineUp>},
    {console::key::kDown, Run<&cmd::Navigation::LineDown>},
    {console::key::kPageDown, Run<&cmd::Navigation::PageDown>},
    {console::key::kPageUp, Run<&cmd::Navigation::PageUp>},
    {console::key::kLeft, Run<&cmd::Navigation::ColumnLeft>},
    {console::key::kRight, Run<&cmd::Navigation::ColumnRight>},
    {console::key::kHome, Run<&cmd::Navigation::GoHome>},
    {console::key::kEnd, Run<&cmd::Navigation::GoEnd>},
    {'q', Run<&cmd::QuitRequest::Quit>},
    {'f', Run<&cmd::FindCommands::Find>},
    {console::key::kAltF, Run<&cmd::FindCommands::FindWithoutHighlight>},
    {'n', Run<&cmd::FindCommands::FindNext>},
    {'a', Run<&cmd::FindCommands::FindNext>},
    {'p', Run<&cmd::FindCommands::FindPrevious>},
    {console::key::kEscape, Run<&cmd::QuitRequest::Quit>},
    {'<', Run<&cmd::Navigation::ColumnOne>},
    {'h', Run<&cmd::DisplayCommands::ToggleHues>},
    {'s', Run<&cmd::DisplayCommands::SetTabSize>},
    {'t', Run<&cmd::DisplayCommands::ToggleTabs>},
    {'?', Run<&cmd::HelpScreen::ShowHelp>},
    {'b', Run<&cmd::Navigation::SetBookmark>},
    {'j', Run<&cmd::Navigation::JumpToBookmark>},
    {'w', Run<&cmd::Navigation::SwapWithBookmark>},
    {console::key::kAltP, Run<&cmd::Printing::PrintFile>},
    {console::key::kF9, Run<&cmd::DisplayCommands::DefaultColours>},
    {'r', Run<&cmd::RowMode::ToggleRowMode>},
    {console::key::kAltT, Run<&cmd::Printing::PrintTopLine>},
    {'l', Run<&cmd::FindCommands::FindTopLine>},
    {console::key::kAltL, Run<&cmd::FindCommands::ReturnFromTopLine>},
    {console::key::kF1, Run<&cmd::DisplayCommands::NextColour<&SettingsBlock::TextAttr, false>>},
    {console::key::kF2, Run<&cmd::DisplayCommands::NextColour<&SettingsBlock::TextAttr, true>>},
    {console::key::kF3, Run<&cmd::DisplayCommands::NextColour<&SettingsBlock::MessageAttr, false>>},
    {console::key::kF4, Run<&cmd::DisplayCommands::NextColour<&SettingsBlock::MessageAttr, true>>},
    {console::key::kF5, Run<&cmd::DisplayCommands::NextColour<&SettingsBlock::FindAttr, false>>},
    {console::key::kF6, Run<&cmd::DisplayCommands::NextColour<&SettingsBlock::FindAttr, true>>},
    // Keys the PC table leaves free, as other pagers use them.
    {' ', Run<&cmd::Navigation::PageDown>},
    {'/', Run<&cmd::FindCommands::Find>},
}};

// The command of the first entry with this key code, if any. Letters must
// already be folded to lower case.
constexpr std::optional<KeyCommand> LookUpKey(console::KeyCode code) {
  for (const KeyBinding& binding : kKeyTable) {
    if (binding.Code == code) return binding.Command;
  }
  return std::nullopt;
}

}  // namespace inkpeek::shell
