/*
 * Keeps the title and command bars as strings edited in place and draws them through the screen in
 * the message colour. The title holds a line-number field at kNumberColumn, a four-column
 * percentage two columns after it, and the file name. UpdateTitleNumbers rewrites only those two
 * fields on screen, and widens the number field once the line number outgrows it. The command
 * bar's hue mark and bookmark letters are changed at fixed columns, and ShowMessage writes any
 * text on the layout's bottom row.
 */
#include "shell/bars.h"

#include <algorithm>

#include "document/characters.h"
#include "platform/cp437.h"

namespace inkpeek::shell {
namespace {

constexpr char kDiamond = '\x04';
constexpr char kDoubleExclamation = '\x13';

// " Ink-Peek" and the diamonds that separate the line number, the percentage
// and the name; the number fields are filled in before every key.
std::string TitleHead(std::size_t numberWidth) {
  // The number field is numberWidth blanks. The four blanks after the second diamond are the
  // percentage field, which UpdateTitleNumbers finds at kNumberColumn + numberWidth + 2.
  return std::string(" Ink-Peek ") + kDiamond + ' ' + std::string(numberWidth, ' ') + ' ' +
         kDiamond + "    % " + kDiamond + ' ';
}

std::string InitialCommandBar() {
  return std::string(" <\x18\x19\x1A\x1B Page\x18\x19 Home End F(ind) N(ext) P(rev) H(ues") +
         kDoubleExclamation + ")   B(ookmark) Q(uit) ?=Help";
}

// Decodes one UTF-8 sequence at `i` and moves past it; nullopt (one byte
// passed over) for a byte that starts no valid sequence.
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(s[i++]);
  if (lead < 0x80) return lead;
  // C2 to DF lead one continuation byte, E0 to EF two, and F0 to F4 three; any other byte of 80h
  // or more gives 0 and fails.
  const std::size_t extra = lead >= 0xC2 && lead < 0xE0   ? 1
                            : lead >= 0xE0 && lead < 0xF0 ? 2
                            : lead >= 0xF0 && lead < 0xF5 ? 3
                                                          : 0;
  if (extra == 0 || i + extra > s.size()) return std::nullopt;
  // Keeps the lead's payload bits: C3 A9 gives 03h, then 03h << 6 | 29h = E9h.
  char32_t code = lead & (0x3F >> extra);
  for (std::size_t k = 0; k < extra; ++k) {
    const auto next = static_cast<std::uint8_t>(s[i + k]);
    // On a bad continuation byte, i stays just past the lead, so that byte is decoded next.
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (next & 0x3F);
  }
  i += extra;
  return code;
}

}  // namespace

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

std::string TitleName(std::string_view name) {
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    const auto code = DecodeUtf8(name, i);
    const auto byte = code ? platform::unicodeToCp437(*code) : std::nullopt;
    // Code points below 20h are kept as their byte; anything invalid or with no CP437 byte shows
    // as '?'.
    if (code && *code < 0x20) {
      shown += static_cast<char>(*code);  // a control byte shows as its PC glyph
    } else {
      shown += static_cast<char>(upperCase(byte.value_or('?')));
    }
  }
  return shown;
}

Bars::Bars(console::Screen& screen, const SettingsBlock& settings, const console::Layout& layout)
    : TitleBar(TitleHead(6)),
      CommandBar(InitialCommandBar()),
      screen_(screen),
      settings_(settings),
      layout_(layout) {}

void Bars::SetFileName(std::string_view name) {
  TitleBar = TitleHead(numberWidth_) + TitleName(name);
  PadWithBlanks(TitleBar, 80);
}

void Bars::DrawBars() {
  ShowRowText(0, TitleBar);
  ShowMessage(CommandBar);
}

void Bars::UpdateTitleNumbers(LineNumber topLine, LineNumber lineCount, std::uint8_t rowsPerPage) {
  const std::string number = FormatNumber(topLine + 1, 6);
  // Inserting blanks moves the percentage and the name to the right, so the whole row is drawn
  // again.
  if (number.size() > numberWidth_) {
    // Past 999,999 lines the number field widens and the rest of the title moves right.
    TitleBar.insert(kNumberColumn, number.size() - numberWidth_, ' ');
    numberWidth_ = number.size();
    ShowRowText(0, TitleBar);
  }
  const std::string percentage = FormatNumber(TitlePercentage(topLine, lineCount, rowsPerPage), 4);
  const std::size_t percentColumn = kNumberColumn + numberWidth_ + 2;
  TitleBar.replace(kNumberColumn, numberWidth_, FormatNumber(topLine + 1, numberWidth_));
  TitleBar.replace(percentColumn, 4, percentage);
  // Only the number, the space, the diamond and the four percentage columns are rewritten on
  // screen.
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
  // ShowMessage only writes; present makes the text visible before the caller goes on.
  screen_.Adapter().present();
  return row;
}

void Bars::ShowRowText(int row, std::string_view text) {
  screen_.ClearRow(row, settings_.MessageAttr);
  WriteText(row, 0, settings_.MessageAttr, text);
}

void Bars::WriteText(int row, int column, Attribute attribute, std::string_view text) {
  screen_.TextWriter(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), row, column,
                     attribute);
}

void Bars::SetHueState(bool huesOn) {
  CommandBar[kHueStateColumn] = huesOn ? kDoubleExclamation : '!';
}

void Bars::SetBookmarkLetters(bool set) {
  CommandBar.replace(kBookmarkColumn, 2, set ? "JW" : "  ");
}

}  // namespace inkpeek::shell
