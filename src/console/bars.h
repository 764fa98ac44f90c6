#pragma once
// The two bars that frame the screen and the messages written over the bottom
// one. The title bar names the program and the file and shows the top line's
// number and how far into the file the view reaches; the command bar lists the
// main keys and shows whether hues are on and whether a bookmark is set. Both
// are drawn whole from the state they show each time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/layout.h"
#include "base/settings_block.h"
#include "console/key_input.h"
#include "console/screen.h"
#include "document/view_position.h"

namespace inkpeek::console {

// What the bars show besides the file's name.
struct BarState {
  bool HuesOn = true;
  bool BookmarkSet = false;
  // The top line, none before the file is shown: the number fields are blank then.
  std::optional<LineNumber> TopLine;
  unsigned Percentage = 0;  // how far into the file the view reaches
};

class Bars {
 public:
  static constexpr std::size_t kTitleWidth = 80;
  static constexpr int kNumberColumn = 12;
  static constexpr int kHueStateColumn = 49;
  static constexpr int kBookmarkColumn = 52;

  // `state` gives what the bars show when they are drawn; without it they
  // show hues on, no bookmark and no numbers.
  Bars(console::Screen& screen, const SettingsBlock& settings, const Layout& layout,
       std::function<BarState()> state = {});

  // The title bar's file name field: the name in code page 437, upper-cased;
  // a name too long for the field shows its end after "...".
  void SetFileName(std::string_view name);
  void DrawBars();
  void DrawTitle() { ShowRowText(0, TitleBar()); }
  std::string TitleBar() const { return TitleBar(State()); }
  std::string TitleBar(const BarState& state) const;
  static std::string CommandBar(const BarState& state);
  // Writes over the bottom row and returns that row.
  int ShowMessage(std::string_view text);
  // The same, seen at once: for a message that announces work about to run
  // (printing, a long read), which would otherwise show only once it ended.
  int ShowMessageNow(std::string_view text);
  void ShowRowText(int row, std::string_view text);
  void WriteText(int row, int column, Attribute attribute, std::string_view text);

 private:
  BarState State() const { return state_ ? state_() : BarState{}; }

  console::Screen& screen_;
  const SettingsBlock& settings_;
  const Layout& layout_;
  std::function<BarState()> state_;
  // Past 999,999 lines the number field widens, and stays wide, so that the
  // name's field does not move back and forth.
  mutable std::size_t numberWidth_ = 6;
  std::string name_;  // as TitleName gives it
};

// Shows `text` on the bottom row until a key is pressed (the key is used up),
// then draws the bars again.
void ShowUntilKey(Bars& bars, console::KeyInput& keys, std::string_view text);

// Appends blanks to `text` up to `width` characters; a longer text stays as it is.
void PadWithBlanks(std::string& text, std::size_t width);
// The digits of `value`, right-aligned in a field of `width` blanks.
std::string FormatNumber(std::uint64_t value, std::size_t width);
// The title bar's percentage: how much of the file lies at or above the last text row.
unsigned TitlePercentage(LineNumber topLine, LineNumber lineCount, std::uint8_t rowsPerPage);
// A command-line name as the title bar shows it: bytes of the code page (437
// unless told), a to z upper-cased.
std::string TitleName(std::string_view name, const platform::CodePage& page = {});

}  // namespace inkpeek::console
