/*
 * Draws the help page over the screen. It sets up the 25-line mode, draws two thin rules and the
 * table's entries, waits for one key, and sets up the 8x8 font again when the layout has extra
 * rows. Entries on the top two rows or on the bottom rows are drawn in the message colour on a
 * cleared row, and the rest in the text colour. The caller redraws everything afterwards.
 */
#include "commands/help_screen.h"

#include <array>

namespace inkpeek::commands {
namespace {

using namespace std::string_view_literals;

// In drawing order. The last four, the colour keys, must stay last: they are
// left out by drawing fewer entries.
constexpr std::array<HelpEntry, 29> kHelpTable{{
    {23, 3, "Commands"},
    {3, 6, "F - Find"},
    {3, 7, "N/P - Find Next/Prev"},
    {3, 8, "B - Set Bookmark"},
    {3, 9, "J - Jump to Bookmark"},
    {3, 10, "W - Swap with Bookmark"},
    {3, 11, "S - Tab Size"},
    {3, 12, "T - Tabs On/Off"},
    {3, 13, "H - Hues On/Off"},
    {27, 6, "L - Find Next Line Matching"},
    {31, 7, "the Top Line (for TOCs)"},
    {31, 8, "(Use <Alt-L> to Return)"},
    {27, 9, "R - # Rows (if ega)"},
    {27, 10, "< - Column 1"},
    {54, 4, "   "},
    {63, 3, "Printing"},
    {57, 6, "<Alt-P> prints the"},
    {57, 7, "document. <Alt-T>"},
    {57, 8, "prints the top line"},
    {57, 9, "& using the \x19 key"sv},
    {57, 10, "prints subsequent"},
    {57, 11, "lines. Any other key"},
    {57, 12, "will terminate this"},
    {57, 13, "'top-line-printing'!"},
    {29, 0, "INK-PEEK version " INKPEEK_VERSION},
    {27, 11, "F1/F2 - Text fg/bg"},
    {27, 12, "F3/F4 - Message fg/bg"},
    {27, 13, "F5/F6 - Find fg/bg"},
    {27, 14, "F9 - Default Colors"},
}};
// Counts the four colour-key entries at the end of kHelpTable; leaving them out relies on that
// order.
constexpr std::size_t kColourKeyEntries = 4;
constexpr std::uint8_t kThinLine = 0xC4;

}  // namespace

void HelpScreen::DrawRule(int row, std::uint16_t length) {
  // Rules start at column 3, where the left-hand entries start.
  p_.Screen.Adapter().SetCursorPosition(static_cast<std::uint8_t>(row), 3);
  p_.Screen.Adapter().WriteCharacters(kThinLine, p_.Settings.TextAttr, length);
}

void HelpScreen::DrawEntry(const HelpEntry& entry) {
  Attribute attribute = p_.Settings.TextAttr;
  // Rows 0 and 1, and rows from 22 on, are bar rows. An entry there, such as the version line on
  // row 0, gets its whole row cleared to the message colour first.
  if (entry.Row <= 1 || entry.Row >= 22) {
    attribute = p_.Settings.MessageAttr;
    p_.Screen.ClearRow(entry.Row, attribute);
  }
  p_.Bars.WriteText(entry.Row, entry.Column, attribute, entry.Text);
}

Redraw HelpScreen::ShowHelp() {
  p_.Modes.TwentyFiveLineSetUp();
  DrawRule(4, 73);
  DrawRule(15, 50);
  // F1 to F6 do nothing with hues on a colour monitor, so their lines go.
  const std::size_t count =
      kHelpTable.size() - (p_.Settings.ColourSetFixed() ? kColourKeyEntries : 0);
  // With the colour set fixed, 29 - 4 = 25 entries are drawn.
  for (std::size_t i = 0; i < count; ++i) DrawEntry(kHelpTable[i]);
  p_.Keys.ReadKey();
  // Only the font is set up again here; the view itself is redrawn because kEverything is
  // returned.
  if (p_.Layout.ExtraRows > 0) p_.Modes.Font8x8SetUp();
  return Redraw::kEverything;
}

}  // namespace inkpeek::commands
