#pragma once
// The drawing primitives: the TextWriter, which puts a run of characters on one
// row with tab expansion, the horizontal offset and the cut at the screen's
// last column (79 on the PC, more on a wide terminal), and the row operations
// that blank or shift the text area.

#include <cstdint>

#include "base/attribute.h"
#include "base/layout.h"
#include "base/settings_block.h"
#include "document/view_position.h"
#include "hue/non_printable_colour.h"
#include "platform/video_adapter.h"

namespace inkpeek::console {

class Screen {
 public:
  Screen(platform::VideoAdapter& adapter, const SettingsBlock& settings, const Layout& layout,
         const ViewPosition& view)
      : adapter_(adapter), settings_(settings), layout_(layout), view_(view) {}

  // Writes `count` bytes at (row, column) and returns the screen column after
  // the last cell written: above LastColumn() when the run was cut at the right edge.
  int TextWriter(const std::uint8_t* text, std::size_t count, int row, int column,
                 Attribute attribute);
  // Writes one character of UTF-8 text that the code page lacks, `width`
  // columns wide, as TextWriter writes a byte: what lies left of the
  // horizontal offset is skipped and the run is cut at the right edge; a
  // wide character cut by either shows the placeholder in its visible column.
  int OutsideWriter(const platform::OutsideCharacter& character, int width, std::uint8_t standIn,
                    int row, int column, Attribute attribute);
  void ClearRow(int row, Attribute attribute);
  void ClearTextArea();
  void ScrollTextAreaDown();
  void ScrollTextAreaUp();

  // Column of the next character of the text line being written, counted
  // with tabs expanded; carried from one TextWriter call to the next.
  DisplayColumn LogicalColumn = 0;
  bool TabExpansion = true;
  hue::NonPrintableColour NonPrintable;

  platform::VideoAdapter& Adapter() { return adapter_; }
  int LastColumn() const { return adapter_.columns() - 1; }

 private:
  platform::Window TextArea() const;
  DisplayColumn TabWidth(DisplayColumn logical) const;

  platform::VideoAdapter& adapter_;
  const SettingsBlock& settings_;
  const Layout& layout_;
  const ViewPosition& view_;
};

}  // namespace inkpeek::console
