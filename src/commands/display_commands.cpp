/*
 * Carries out the display commands by changing the shared Settings block or the view, and tells
 * the caller what to redraw. Every command that changes the block also sets SettingsChanged, so
 * the block is written back at exit; the tab toggle touches only the view. Colour steps are
 * refused while HueMode and ColorMonitor share a set bit.
 */
#include "commands/display_commands.h"

#include <algorithm>
#include <utility>

#include "base/characters.h"
#include "console/messages.h"

namespace inkpeek::commands {
namespace {
constexpr int kTabFieldColumn = 11;
}  // namespace

// The entry is read digit by digit: for "7 " the second byte is a blank, so the size is 7; for
// "75" it is min(70, 50) + 5 = 55.
std::optional<std::uint8_t> TabSizeFromEntry(const std::uint8_t* entry) {
  if (!IsDigit(entry[0])) return std::nullopt;
  const int first = entry[0] - '0';
  if (!IsDigit(entry[1])) return static_cast<std::uint8_t>(first);
  // A tens digit above 5 counts as 5: the size stays below 60.
  return static_cast<std::uint8_t>(std::min(10 * first, 50) + (entry[1] - '0'));
}

Redraw DisplayCommands::ToggleHues() {
  SettingsBlock& block = settings_.Block;
  // Only bit 0 flips, so mode 2 becomes 3 and mode 5 becomes 4; HuesOn and ColourSetFixed read
  // that bit.
  block.HueMode ^= 1;
  settings_.SettingsChanged = true;
  // On a colour monitor each hue state has its own colour set.
  if (block.OnColourMonitor()) {
    // Swapping keeps both sets, so a second H brings the first set back exactly.
    std::swap(block.TextAttr, block.AltTextAttr);
    std::swap(block.MessageAttr, block.AltMessageAttr);
    std::swap(block.FindAttr, block.AltFindAttr);
  }
  return Redraw::kEverything;
}

Redraw DisplayCommands::ToggleTabs() {
  view_.TabExpansion = !view_.TabExpansion;
  return Redraw::kPage;
}

Redraw DisplayCommands::SetTabSize() {
  // A one-digit entry leaves the blank in the second place, which TabSizeFromEntry takes as no
  // tens digit.
  std::uint8_t field[3] = {' ', ' ', 0};
  const int row = bars_.ShowMessage(console::message::kTabSize);
  if (editor_.EditLine(field, 2, 2, row, kTabFieldColumn, console::edit_mode::kDigitsOnly) !=
      console::key::kEscape) {
    // Set even when the entry has no leading digit and the tab size stays as it was.
    settings_.SettingsChanged = true;
    if (const auto size = TabSizeFromEntry(field)) settings_.Block.TabSize = *size;
  }
  return Redraw::kEverything;
}

Redraw DisplayCommands::StepColour(Attribute SettingsBlock::*which, bool background) {
  SettingsBlock& block = settings_.Block;
  if (block.ColourSetFixed()) return Redraw::kNothing;
  Attribute& attribute = block.*which;
  if (background) {
    attribute = static_cast<Attribute>(attribute + 0x10);
  } else {
    // Only the low nibble steps, wrapping within itself: 0x3F becomes 0x30 and 0x0B becomes 0x0C.
    attribute = static_cast<Attribute>((attribute & 0xF0) | ((attribute + 1) & 0x0F));
  }
  settings_.SettingsChanged = true;
  return Redraw::kEverything;
}

Redraw DisplayCommands::DefaultColours() {
  SettingsBlock& block = settings_.Block;
  const auto& defaults = settings_.Fixed.DefaultAttrs;
  // Only the main set is reset; the Alt set that H swaps in keeps its values.
  block.TextAttr = defaults[0];
  block.MessageAttr = defaults[1];
  block.FindAttr = defaults[2];
  settings_.SettingsChanged = true;
  return Redraw::kEverything;
}

}  // namespace inkpeek::commands
