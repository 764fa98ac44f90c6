/*
 * Builds and writes the title bar, the command bar and the messages on the bottom row. DrawBars
 * asks the state callback once and builds both bars from that one snapshot. The title widens its
 * number field to the widest line number seen so far, then fits the upper-cased name into what is
 * left of 80 columns and pads it with blanks. Messages and the command bar share the layout's
 * bottom row, so a message stays until the bars are drawn again.
 */
#include "console/bars.h"

#include <algorithm>

#include "base/characters.h"
#include "platform/cp437.h"

namespace inkpeek::console {
namespace {

constexpr char kDiamond = '\x04';
constexpr char kDoubleExclamation = '\x13';

// " Ink-Peek" and the diamonds that separate the line number, the percentage
// and the name; the number fields are blank until the file is shown.
std::string TitleHead(std::size_t numberWidth, const BarState& state) {
  const std::string number = state.TopLine ? FormatNumber(state.TopLine->Shown(), numberWidth)
                                           : std::string(numberWidth, ' ');
  const std::string percentage = state.TopLine ? FormatNumber(state.Percentage, 4) : "    ";
  return std::string(" Ink-Peek ") + kDiamond + ' ' + number + ' ' + kDiamond + percentage + "% " +
         kDiamond + ' ';
}

// The end of `name` in a field of `width` characters: "..." and as much of
// the end as fits, so that the file's own name shows whatever the path.
std::string FitName(std::string_view name, std::size_t width) {
  constexpr std::string_view kCut = "...";
  if (name.size() <= width) return std::string(name);
  // A field of three or fewer columns shows only dots: a width of 2 gives "..".
  if (width <= kCut.size()) return std::string(kCut.substr(0, width));
  // With a 52-column field, a 60-character name keeps "..." and its last 49 characters.
  return std::string(kCut) + std::string(name.substr(name.size() - (width - kCut.size())));
}

}  // namespace

void ShowUntilKey(Bars& bars, console::KeyInput& keys, std::string_view text) {
  bars.ShowMessage(text);
  // The key is read only to wait; its code is dropped.
  keys.ReadKey();
  bars.DrawBars();
}

void PadWithBlanks(std::string& text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
}

std::string FormatNumber(std::uint64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  // Digits wider than the field come back whole and are never cut.
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

unsigned TitlePercentage(LineNumber topLine, LineNumber lineCount, std::uint8_t rowsPerPage) {
  if (lineCount == 0) return 100;
  // Clamped so the last page reads 100: top 10, 23 rows and 100 lines reach 33, which is 33%.
  const LineNumber reached = std::min<LineNumber>(topLine + rowsPerPage, lineCount);
  return static_cast<unsigned>(reached.Value() * 100 / lineCount.Value());
}

std::string TitleName(std::string_view name, const platform::CodePage& page) {
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    // DecodeUtf8 advances i itself, as the loop has no step; a failed decode, or a glyph missing
    // from the code page, shows as '?'.
    const auto code = platform::DecodeUtf8(name, i);
    std::optional<std::uint8_t> byte;
    if (code && (*code < 0x20 || *code == 0x7F)) {
      byte = static_cast<std::uint8_t>(*code);  // a control byte shows as its PC glyph
    } else if (code) {
      byte = page.ByteOfGlyph(*code);
    }
    shown += static_cast<char>(UpperCase(byte.value_or('?')));
  }
  return shown;
}

Bars::Bars(console::Screen& screen, const SettingsBlock& settings, const Layout& layout,
           std::function<BarState()> state)
    : screen_(screen), settings_(settings), layout_(layout), state_(std::move(state)) {}

void Bars::SetFileName(std::string_view name) {
  name_ = TitleName(name, screen_.Adapter().CurrentCodePage());
}

std::string Bars::TitleBar(const BarState& state) const {
  if (state.TopLine)
    numberWidth_ = std::max(numberWidth_, std::to_string(state.TopLine->Shown()).size());
  std::string title = TitleHead(numberWidth_, state);
  // At the default width the head takes 28 columns, leaving 52 for the name.
  title += FitName(name_, kTitleWidth - title.size());
  PadWithBlanks(title, kTitleWidth);
  return title;
}

std::string Bars::CommandBar(const BarState& state) {
  // The hue marker follows HuesOn, and two blanks stand in for "JW" without a bookmark, so the
  // rest keeps its columns.
  return std::string(" <\x18\x19\x1A\x1B Page\x18\x19 Home End F(ind) N(ext) P(rev) H(ues") +
         (state.HuesOn ? kDoubleExclamation : '!') + ") " + (state.BookmarkSet ? "JW" : "  ") +
         "B(ookmark) Q(uit) ?=Help";
}

void Bars::DrawBars() {
  const BarState state = State();
  ShowRowText(0, TitleBar(state));
  ShowMessage(CommandBar(state));
}

int Bars::ShowMessage(std::string_view text) {
  const int row = layout_.BottomRow();
  ShowRowText(row, text);
  return row;
}

int Bars::ShowMessageNow(std::string_view text) {
  const int row = ShowMessage(text);
  screen_.Adapter().Present();
  return row;
}

void Bars::ShowRowText(int row, std::string_view text) {
  // The whole row is cleared first, so a shorter text leaves nothing of the one before.
  screen_.ClearRow(row, settings_.MessageAttr);
  WriteText(row, 0, settings_.MessageAttr, text);
}

void Bars::WriteText(int row, int column, Attribute attribute, std::string_view text) {
  screen_.WriteGlyphs(text, row, column, attribute);
}

}  // namespace inkpeek::console
