/*
 * Carries out the movement commands on the shared ViewPosition. Line moves change Page, LineInPage
 * and TopLine together by one row and have the renderer draw only that row. Page moves let the
 * page index compute TopLine and redraw.
 */
#include "document/navigation.h"

#include <utility>

namespace inkpeek::document {
namespace {
constexpr DisplayColumn kColumnStep = 10;
}

void Navigation::Redraw() {
  renderer_.DrawPage();
}

void Navigation::LineUp() {
  ViewPosition& at = view_.Position;
  if (at.TopLine == 0) return;
  at.TopLine -= 1;
  // Stepping up from a page's first row lands on the last row of the page before: with 23 rows,
  // page 5 row 0 becomes page 4 row 22.
  if (at.LineInPage == 0) {
    at.LineInPage = layout_.RowsPerPage;
    at.Page -= 1;
  }
  at.LineInPage -= 1;
  renderer_.RevealTopLine();
}

void Navigation::LineDown() {
  ViewPosition& at = view_.Position;
  // Past the end of the index, the file may have grown: a line that can be read is shown.
  if (!index_.HasLine(at.TopLine + 1)) return;
  // The row is revealed while the position still names the old top line; the position then moves,
  // wrapping to the next page after its last row.
  renderer_.RevealBottomLine();
  at.TopLine += 1;
  if (++at.LineInPage >= layout_.RowsPerPage) {
    at.LineInPage = 0;
    at.Page += 1;
  }
  if (printing_.TopLinePrinting != 0) printing_.PrintTopLine();
}

void Navigation::PageUp() {
  ViewPosition& at = view_.Position;
  // On the first page, a page up goes to row 0 and does nothing if already there; elsewhere the
  // row within the page is kept.
  if (at.Page == 0) {
    if (at.LineInPage == 0) return;
    at.LineInPage = 0;
  } else {
    at.Page -= 1;
  }
  index_.ComputeTopLine(at);
  Redraw();
}

void Navigation::PageDown() {
  ViewPosition& at = view_.Position;
  if (at.Page >= index_.LastPage) return;
  at.Page += 1;
  // The last page is always shown from its first line.
  if (at.Page == index_.LastPage) at.LineInPage = 0;
  index_.ComputeTopLine(at);
  Redraw();
}

void Navigation::GoHome() {
  view_.Position.Page = 0;
  view_.Position.TopLine = 0;
  view_.Position.LineInPage = 0;
  ColumnOne();
}

void Navigation::GoEnd() {
  view_.Position.Page = index_.LastPage;
  view_.Position.LineInPage = 0;
  index_.ComputeTopLine(view_.Position);
  Redraw();
}

void Navigation::ColumnLeft() {
  DisplayColumn& column = view_.Position.Column;
  if (column == 0) return;
  // From more than ten, the view steps ten left, so 15 goes to 5; from ten or fewer it returns to
  // column 0, where the margin shows again.
  if (column > kColumnStep) {
    column -= kColumnStep;
  } else {
    column = 0;
    view_.FirstTextColumn = marginWidth_;
  }
  Redraw();
}

void Navigation::ColumnRight() {
  DisplayColumn& column = view_.Position.Column;
  // Wide enough for any line a piece can hold; the view stops there.
  if (column <= UINT32_MAX - kColumnStep) column += kColumnStep;
  view_.FirstTextColumn = 0;
  Redraw();
}

void Navigation::ColumnOne() {
  view_.Position.Column = 0;
  view_.FirstTextColumn = marginWidth_;
  Redraw();
}

void Navigation::SetBookmark() {
  Bookmark = view_.Position;
  bars_.SetBookmarkLetters(true);
  bars_.DrawBars();
}

void Navigation::JumpToBookmark() {
  // Jump and swap do nothing until the bars report a bookmark set.
  if (!bars_.BookmarkSet()) return;
  view_.Position = Bookmark;
  Redraw();
}

void Navigation::SwapWithBookmark() {
  if (!bars_.BookmarkSet()) return;
  std::swap(view_.Position, Bookmark);
  Redraw();
}

}  // namespace inkpeek::document
