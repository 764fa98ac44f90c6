#include "console/bars.h"

#include <algorithm>

#include "base/characters.h"
#include "platform/cp437.h"

namespace inkpeek::console {
namespace {

constexpr char kDiamond = '\x04';
constexpr char kDoubleExclamation = '\x13';

// " Ink-Peek" and the diamonds that separate the line number, the percentage
// and the name; the number fields are filled in before every key.
std::string TitleHead(std::size_t numberWidth) {
  return std::string(" Ink-Peek ") + kDiamond + ' ' + std::string(numberWidth, ' ') + ' ' +
         kDiamond + "    % " + kDiamond + ' ';
}

std::string InitialCommandBar() {
  return std::string(" <\x18\x19\x1A\x1B Page\x18\x19 Home End F(ind) N(ext) P(rev) H(ues") +
         kDoubleExclamation + ")   B(ookmark) Q(uit) ?=Help";
}

// The end of `name` in a field of `width` characters: "..." and as much of
// the end as fits, so that the file's own name shows whatever the path.
std::string FitName(std::string_view name, std::size_t width) {
  constexpr std::string_view kCut = "...";
  if (name.size() <= width) return std::string(name);
  if (width <= kCut.size()) return std::string(kCut.substr(0, width));
  return std::string(kCut) + std::string(name.substr(name.size() - (width - kCut.size())));
}

}  // namespace

void ShowUntilKey(Bars& bars, console::KeyInput& keys, std::string_view text) {
  bars.ShowMessage(text);
  keys.ReadKey();
  bars.DrawBars();
}

void PadWithBlanks(std::string& text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
}

std::string FormatNumber(std::uint64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

unsigned TitlePercentage(LineNumber topLine, LineNumber lineCount, std::uint8_t rowsPerPage) {
  if (lineCount == 0) return 100;
  const LineNumber reached = std::min<LineNumber>(topLine + rowsPerPage, lineCount);
  return static_cast<unsigned>(reached * 100 / lineCount);
}

std::string TitleName(std::string_view name, const platform::CodePage& page) {
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    const auto code = platform::decodeUtf8(name, i);
    std::optional<std::uint8_t> byte;
    if (code && (*code < 0x20 || *code == 0x7F)) {
      byte = static_cast<std::uint8_t>(*code);  // a control byte shows as its PC glyph
    } else if (code) {
      byte = page.ByteOfGlyph(*code);
    }
    shown += static_cast<char>(upperCase(byte.value_or('?')));
  }
  return shown;
}

Bars::Bars(console::Screen& screen, const SettingsBlock& settings, const Layout& layout)
    : TitleBar(TitleHead(6)),
      CommandBar(InitialCommandBar()),
      screen_(screen),
      settings_(settings),
      layout_(layout) {}

void Bars::SetFileName(std::string_view name) {
  name_ = TitleName(name, screen_.Adapter().codePage());
  LayOutTitle();
}

void Bars::LayOutTitle() {
  TitleBar = TitleHead(numberWidth_);
  TitleBar += FitName(name_, kTitleWidth - TitleBar.size());
  PadWithBlanks(TitleBar, kTitleWidth);
}

void Bars::DrawBars() {
  ShowRowText(0, TitleBar);
  ShowMessage(CommandBar);
}

void Bars::UpdateTitleNumbers(LineNumber topLine, LineNumber lineCount, std::uint8_t rowsPerPage) {
  const std::string number = FormatNumber(topLine + 1, 6);
  if (number.size() > numberWidth_) {
    // Past 999,999 lines the number field widens and the name's field narrows.
    numberWidth_ = number.size();
    LayOutTitle();
    ShowRowText(0, TitleBar);
  }
  const std::string percentage = FormatNumber(TitlePercentage(topLine, lineCount, rowsPerPage), 4);
  const std::size_t percentColumn = kNumberColumn + numberWidth_ + 2;
  TitleBar.replace(kNumberColumn, numberWidth_, FormatNumber(topLine + 1, numberWidth_));
  TitleBar.replace(percentColumn, 4, percentage);
  const std::size_t width = numberWidth_ + 2 + 4;
  WriteText(0, kNumberColumn, settings_.MessageAttr,
            std::string_view(TitleBar).substr(kNumberColumn, width));
}

int Bars::ShowMessage(std::string_view text) {
  const int row = layout_.BottomRow();
  ShowRowText(row, text);
  return row;
}

int Bars::ShowMessageNow(std::string_view text) {
  const int row = ShowMessage(text);
  screen_.Adapter().present();
  return row;
}

void Bars::ShowRowText(int row, std::string_view text) {
  screen_.ClearRow(row, settings_.MessageAttr);
  WriteText(row, 0, settings_.MessageAttr, text);
}

void Bars::WriteText(int row, int column, Attribute attribute, std::string_view text) {
  screen_.WriteGlyphs(text, row, column, attribute);
}

void Bars::SetHueState(bool huesOn) {
  CommandBar[kHueStateColumn] = huesOn ? kDoubleExclamation : '!';
}

void Bars::SetBookmarkLetters(bool set) {
  CommandBar.replace(kBookmarkColumn, 2, set ? "JW" : "  ");
}

}  // namespace inkpeek::console
