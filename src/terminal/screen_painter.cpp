#include "terminal/screen_painter.h"

#include <ncursesw/curses.h>

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/cp437.h"

namespace inkpeek::terminal {
namespace {

bool Encodable(char32_t character) {
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  return std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) !=
         static_cast<std::size_t>(-1);
}

Glyph GlyphFor(const platform::CodePage& page, std::uint8_t byte, bool unicodeLocale) {
  const char32_t character = page.Glyph(byte);
  if (unicodeLocale || Encodable(character)) return Glyph{character, false};
  // The look-alikes are those of code page 437, whose lower half all share.
  if (page.Number() == platform::CodePage().Number() || byte < 0x80) return FallbackGlyph(byte);
  return Glyph{'?', false};
}

}  // namespace

ScreenPainter::ScreenPainter(ColourDepth depth, Palette palette, bool unicodeLocale)
    : depth_(depth), pairs_(palette), unicodeLocale_(unicodeLocale) {
  LoadGlyphs(platform::CodePage());
}

void ScreenPainter::LoadGlyphs(const platform::CodePage& page) {
  for (int byte = 0; byte < 256; ++byte) {
    glyphs_[static_cast<std::size_t>(byte)] =
        GlyphFor(page, static_cast<std::uint8_t>(byte), unicodeLocale_);
  }
  glyphsCodePage_ = page.Number();
}

CursorState ScreenPainter::Paint(platform::VideoAdapter& adapter, const std::string& notice) {
  if (adapter.CurrentCodePage().Number() != glyphsCodePage_) {
    LoadGlyphs(adapter.CurrentCodePage());
    fullPaint_ = true;
  }
  const std::vector<platform::ScrollRecord> scrolls = adapter.TakeScrolls();
  if (!StartFullPaint(adapter)) {
    // The notice's row is painted afresh, before a scroll can move it.
    ForgetRow(noticeRow_);
    for (const platform::ScrollRecord& record : scrolls) ScrollRows(record);
  }
  noticeRow_ = -1;
  PaintCells(adapter);
  if (!notice.empty()) PaintNotice(notice);
  const CursorState cursor = PlaceCursor(adapter);
  wnoutrefresh(stdscr);
  return cursor;
}

// Starts over when what the curses screen holds no longer matches the cells
// kept in `shown_`; returns whether it did.
bool ScreenPainter::StartFullPaint(platform::VideoAdapter& adapter) {
  const bool modeChanged = adapter.TakeModeChange();
  if (!fullPaint_ && !modeChanged && adapter.Rows() == shownRows_ &&
      adapter.Columns() == shownColumns_ && adapter.Blinking() == shownBlinking_) {
    return false;
  }
  werase(stdscr);
  shownRows_ = adapter.Rows();
  shownColumns_ = adapter.Columns();
  shownBlinking_ = adapter.Blinking();
  shown_.assign(static_cast<std::size_t>(shownRows_ * shownColumns_), std::nullopt);
  fullPaint_ = false;
  noticeRow_ = -1;
  return true;
}

// A scroll of whole rows that the terminal can show is sent as a scroll
// (ncurses turns the moved lines into a scroll region and an index); any
// other scroll reaches the terminal as the cells that changed.
void ScreenPainter::ScrollRows(const platform::ScrollRecord& record) {
  const platform::Window& w = record.Area;
  if (record.Lines == 0 || w.Left != 0 || w.Right != shownColumns_ - 1 || w.Bottom >= LINES ||
      w.Bottom >= shownRows_) {
    return;
  }
  wsetscrreg(stdscr, w.Top, w.Bottom);
  scrollok(stdscr, TRUE);
  wscrl(stdscr, record.Up ? record.Lines : -record.Lines);
  scrollok(stdscr, FALSE);
  wsetscrreg(stdscr, 0, LINES - 1);

  const auto rowStart = [this](int row) { return shown_.begin() + row * shownColumns_; };
  const int lines = record.Lines;
  if (record.Up) {
    std::move(rowStart(w.Top + lines), rowStart(w.Bottom + 1), rowStart(w.Top));
    std::fill(rowStart(w.Bottom + 1 - lines), rowStart(w.Bottom + 1), std::nullopt);
  } else {
    std::move_backward(rowStart(w.Top), rowStart(w.Bottom + 1 - lines), rowStart(w.Bottom + 1));
    std::fill(rowStart(w.Top), rowStart(w.Top + lines), std::nullopt);
  }
}

void ScreenPainter::PaintCells(const platform::VideoAdapter& adapter) {
  const int rows = std::min(shownRows_, LINES);
  const int columns = std::min(shownColumns_, COLS);
  paintedColumns_ = columns;
  const bool blinking = adapter.Blinking();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const platform::Cell& cell = adapter.CellAt(row, column);
      std::optional<platform::Cell>& shown =
          shown_[static_cast<std::size_t>(row * shownColumns_ + column)];
      if (shown == cell) continue;
      // A wide character and its second column are painted together.
      const bool oldOutside = shown && shown->Outside != 0;
      if (column > 0 && (cell.Outside == platform::Cell::kSecondColumn ||
                         (oldOutside && shown->Outside == platform::Cell::kSecondColumn))) {
        PaintCell(adapter, row, column - 1, blinking);
      }
      if ((oldOutside || cell.Outside != 0) && column + 1 < columns) {
        shown_[static_cast<std::size_t>(row * shownColumns_ + column + 1)].reset();
      }
      PaintCell(adapter, row, column, blinking);
      shown = cell;
    }
  }
}

void ScreenPainter::PaintCell(const platform::VideoAdapter& adapter, int row, int column,
                              bool blinking) {
  const platform::Cell& cell = adapter.CellAt(row, column);
  if (cell.Outside != 0) {
    PaintOutside(adapter, row, column, blinking);
    return;
  }
  const Glyph& glyph = glyphs_[cell.Character];
  const wchar_t text[2] = {static_cast<wchar_t>(glyph.Character), L'\0'};
  Put(row, column, cell.Attr, blinking, text, glyph.LineDrawing);
}

void ScreenPainter::Put(int row, int column, std::uint8_t attribute, bool blinking,
                        const wchar_t* text, bool lineDrawing) {
  const CellStyle style = StyleOf(attribute, blinking, depth_);
  attr_t attributes = lineDrawing ? A_ALTCHARSET : A_NORMAL;
  if (style.Bold) attributes |= A_BOLD;
  if (style.Blink) attributes |= A_BLINK;
  if (style.Reverse) attributes |= A_REVERSE;
  int pair = depth_ == ColourDepth::kNone ? 0 : pairs_.PairFor(style.Foreground, style.Background);
  cchar_t shownCell;
  setcchar(&shownCell, text, attributes, 0, &pair);
  mvwadd_wch(stdscr, row, column, &shownCell);
}

void ScreenPainter::ForgetRow(int row) {
  if (row < 0) return;
  if (row < shownRows_) {
    std::fill_n(shown_.begin() + row * shownColumns_, shownColumns_, std::nullopt);
  } else {
    wmove(stdscr, row, 0);
    wclrtoeol(stdscr);
  }
}

// The notice goes on top of the cells just painted, in the terminal's own
// colours reversed, which every terminal can show. It stops short of the
// bottom right corner: some terminals scroll when a run of repeated
// characters ends there. The corner itself is blanked, so that no cell of the
// row the notice covers stands beside it.
void ScreenPainter::PaintNotice(const std::string& notice) {
  noticeRow_ = LINES - 1;
  const int width = COLS - 1;
  mvwhline(stdscr, noticeRow_, 0, ' ' | A_REVERSE, width);
  wattr_set(stdscr, A_REVERSE, 0, nullptr);
  mvwaddnstr(stdscr, noticeRow_, 0, notice.c_str(), width);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  mvwaddch(stdscr, noticeRow_, width, ' ');
}

CursorState ScreenPainter::PlaceCursor(const platform::VideoAdapter& adapter) const {
  const platform::TextCursor cursor = adapter.Cursor();
  const bool onScreen =
      cursor.Row < std::min(shownRows_, LINES) && cursor.Column < std::min(shownColumns_, COLS);
  if (!cursor.Visible || !onScreen || cursor.Row == noticeRow_) return CursorState{};
  wmove(stdscr, cursor.Row, cursor.Column);
  return CursorState{true, cursor.Tall};
}

}  // namespace inkpeek::terminal
