#pragma once
// The drawing primitives: the TextWriter, which puts a run of characters on one
// row with tab expansion, the horizontal offset and the cut at the screen's
// last column (79 on the PC, more on a wide terminal), and the row operations
// that blank or shift the text area. What a run looks like is passed with it,
// so that nothing drawn depends on what was drawn before.

#include <cstdint>
#include <string_view>

#include "base/attribute.h"
#include "base/layout.h"
#include "base/numbers.h"
#include "base/settings_block.h"
#include "hue/non_printable_colour.h"
#include "platform/video_adapter.h"

namespace inkpeek::console {

// How a run of text is drawn.
struct TextRun {
  // Column in its line of the run's first character, counted with tabs
  // expanded; the tab stops are counted from the line's start.
  DisplayColumn LogicalColumn = 0;
  // Columns of the line scrolled off to the left: what lies before them is not drawn.
  DisplayColumn Skipped = 0;
  bool TabExpansion = true;  // a tab to the next stop in blanks, or its glyph in one cell
  hue::NonPrintableColour NonPrintable;
};

// Text that is all on screen (a bar, a message, a prompt's field): nothing
// skipped, and tabs and control bytes shown as their glyphs, one cell each.
inline constexpr TextRun kGlyphRun{0, 0, false, {}};

// Where a written run ended: the screen column after its last cell (above
// Screen::LastColumn() when the run was cut at the right edge), and the
// logical column the line's next run starts at.
struct RunEnd {
  int Column = 0;
  DisplayColumn LogicalColumn = 0;
};

class Screen {
 public:
  Screen(platform::VideoAdapter& adapter, const SettingsBlock& settings, const Layout& layout)
      : adapter_(adapter), settings_(settings), layout_(layout) {}

  // Writes `count` bytes of `run` at (row, column).
  RunEnd TextWriter(const TextRun& run, const std::uint8_t* text, std::size_t count, int row,
                    int column, Attribute attribute);
  // Writes `text` as a kGlyphRun.
  int WriteGlyphs(std::string_view text, int row, int column, Attribute attribute);
  // Writes one character of UTF-8 text that the code page lacks, `width`
  // columns wide, as TextWriter writes a byte: what lies left of the
  // horizontal offset is skipped and the run is cut at the right edge; a
  // wide character cut by either shows the placeholder in its visible column.
  RunEnd OutsideWriter(const TextRun& run, const platform::OutsideCharacter& character, int width,
                       std::uint8_t standIn, int row, int column, Attribute attribute);
  void ClearRow(int row, Attribute attribute);
  void ClearTextArea();
  void ScrollTextAreaDown();
  void ScrollTextAreaUp();

  platform::VideoAdapter& Adapter() { return adapter_; }
  int LastColumn() const { return adapter_.Columns() - 1; }

 private:
  platform::Window TextArea() const;
  DisplayColumn TabWidth(DisplayColumn logical) const;

  platform::VideoAdapter& adapter_;
  const SettingsBlock& settings_;
  const Layout& layout_;
};

}  // namespace inkpeek::console
