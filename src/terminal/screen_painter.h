#pragma once
// Puts the adapter's cells on the curses screen: only cells that changed since
// the last time, a scroll of whole rows as a scroll, all of it after a mode
// change or when the terminal's content is unknown. The caller sends the
// result with doupdate.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/video_adapter.h"
#include "terminal/cell_style.h"
#include "terminal/colour_pairs.h"
#include "terminal/cursor_style.h"
#include "terminal/glyph_fallback.h"

namespace inkpeek::terminal {

class ScreenPainter {
 public:
  // Needs curses started. `unicodeLocale`: the locale can encode every glyph.
  ScreenPainter(ColourDepth depth, Palette palette, bool unicodeLocale);

  // The terminal's content is unknown (a resize): paint everything next time.
  void Forget() { fullPaint_ = true; }

  // `notice` (if any) covers the terminal's last row. Leaves the curses
  // cursor where the adapter's is and tells how to show it.
  CursorState Paint(platform::VideoAdapter& adapter, const std::string& notice);

 private:
  // The glyphs of the code page the adapter's font shows.
  void LoadGlyphs(const platform::CodePage& page);
  bool StartFullPaint(platform::VideoAdapter& adapter);
  void ScrollRows(const platform::ScrollRecord& record);
  void PaintCells(const platform::VideoAdapter& adapter);
  void PaintCell(const platform::VideoAdapter& adapter, int row, int column, bool blinking);
  // A cell that holds a character of UTF-8 text the code page lacks, or the
  // second column of a wide one (outside_cells.cpp).
  void PaintOutside(const platform::VideoAdapter& adapter, int row, int column, bool blinking);
  bool ShowsWide(const platform::VideoAdapter& adapter, int row, int column) const;
  void Put(int row, int column, std::uint8_t attribute, bool blinking, const wchar_t* text,
           bool lineDrawing);
  void PaintNotice(const std::string& notice);
  CursorState PlaceCursor(const platform::VideoAdapter& adapter) const;
  void ForgetRow(int row);

  ColourDepth depth_;
  ColourPairs pairs_;
  std::array<Glyph, 256> glyphs_{};
  std::vector<std::optional<platform::Cell>>
      shown_;  // what the curses screen holds, by adapter cell
  int shownRows_ = 0;
  int shownColumns_ = 0;
  bool shownBlinking_ = false;
  bool fullPaint_ = true;
  int noticeRow_ = -1;
  bool unicodeLocale_ = true;
  int paintedColumns_ = 0;
  int glyphsCodePage_ = 0;  // the adapter's columns the terminal has room for
};

}  // namespace inkpeek::terminal
