#include "commands/display_commands.h"

#include <algorithm>
#include <utility>

#include "base/characters.h"
#include "console/index_progress.h"
#include "console/messages.h"

namespace inkpeek::commands {
namespace {
constexpr int kTabFieldColumn = 11;
}  // namespace

std::optional<std::uint8_t> TabSizeFromEntry(const std::uint8_t* entry) {
  if (!isDigit(entry[0])) return std::nullopt;
  const int first = entry[0] - '0';
  if (!isDigit(entry[1])) return static_cast<std::uint8_t>(first);
  // A tens digit above 5 counts as 5: the size stays below 60.
  return static_cast<std::uint8_t>(std::min(10 * first, 50) + (entry[1] - '0'));
}

void DisplayCommands::RedrawAll() {
  p_.bars.DrawBars();
  p_.renderer.DrawPage();
}

void DisplayCommands::ToggleHues() {
  SettingsBlock& block = p_.settings.Block;
  block.HueMode ^= 1;
  p_.settings.SettingsChanged = true;
  // On a colour monitor each hue state has its own colour set.
  if (block.OnColourMonitor()) {
    std::swap(block.TextAttr, block.AltTextAttr);
    std::swap(block.MessageAttr, block.AltMessageAttr);
    std::swap(block.FindAttr, block.AltFindAttr);
  }
  RedrawAll();
}

void DisplayCommands::ToggleTabs() {
  p_.view.TabExpansion = !p_.view.TabExpansion;
  p_.renderer.DrawPage();
}

void DisplayCommands::SetTabSize() {
  std::uint8_t field[3] = {' ', ' ', 0};
  const int row = p_.bars.ShowMessage(console::message::kTabSize);
  if (p_.editor.EditLine(field, 2, 2, row, kTabFieldColumn, console::edit_mode::kDigitsOnly) !=
      console::key::kEscape) {
    p_.settings.SettingsChanged = true;
    if (const auto size = TabSizeFromEntry(field)) p_.settings.Block.TabSize = *size;
  }
  RedrawAll();
}

void DisplayCommands::StepColour(Attribute SettingsBlock::*which, bool background) {
  SettingsBlock& block = p_.settings.Block;
  if (block.ColourSetFixed()) return;
  Attribute& attribute = block.*which;
  if (background) {
    attribute = static_cast<Attribute>(attribute + 0x10);
  } else {
    attribute = static_cast<Attribute>((attribute & 0xF0) | ((attribute + 1) & 0x0F));
  }
  p_.settings.SettingsChanged = true;
  RedrawAll();
}

void DisplayCommands::NextTextForeground() {
  StepColour(&SettingsBlock::TextAttr, false);
}
void DisplayCommands::NextTextBackground() {
  StepColour(&SettingsBlock::TextAttr, true);
}
void DisplayCommands::NextMessageForeground() {
  StepColour(&SettingsBlock::MessageAttr, false);
}
void DisplayCommands::NextMessageBackground() {
  StepColour(&SettingsBlock::MessageAttr, true);
}
void DisplayCommands::NextFindForeground() {
  StepColour(&SettingsBlock::FindAttr, false);
}
void DisplayCommands::NextFindBackground() {
  StepColour(&SettingsBlock::FindAttr, true);
}

void DisplayCommands::DefaultColours() {
  SettingsBlock& block = p_.settings.Block;
  const auto& defaults = p_.settings.Fixed.DefaultAttrs;
  block.TextAttr = defaults[0];
  block.MessageAttr = defaults[1];
  block.FindAttr = defaults[2];
  p_.settings.SettingsChanged = true;
  RedrawAll();
}

void DisplayCommands::ToggleRowMode() {
  if (p_.layout.ExtraRows > 0) {
    p_.modes.SetColourTextMode();
  } else if (!p_.modes.SetFont8x8Mode()) {
    p_.modes.SetColourTextMode();
  }
  p_.modes.DetectRows();
  p_.view.Position = document::ViewPosition{};
  p_.file.DecideLineEnds();
  RebuildIndex();
  // Saved positions belong to the old page size.
  p_.navigation.ForgetBookmark();
  p_.find.LReturnPointValid = false;
  p_.navigation.ColumnOne();
  p_.bars.DrawBars();
  ReportIndexStoppedEarly(p_.index, p_.bars, p_.keys);
}

void DisplayCommands::RebuildIndex() {
  p_.index.Reset();
  SeekFileStart(p_.file, p_.find);
  console::BuildPageIndexShowingProgress(p_.index, p_.file, p_.bars, p_.keys, p_.timer);
}

document::ViewPosition AtTopLine(const document::ViewPosition& old, std::uint8_t pageSize) {
  document::ViewPosition position;
  position.TopLine = old.TopLine;
  position.Page = old.TopLine / pageSize;
  position.LineInPage = static_cast<std::uint32_t>(old.TopLine % pageSize);
  position.Column = old.Column;
  return position;
}

}  // namespace inkpeek::commands
