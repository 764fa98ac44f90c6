#include "commands/navigation.h"

#include <utility>

namespace inkpeek::commands {
namespace {
constexpr DisplayColumn kColumnStep = 10;
}

Redraw Navigation::LineUp() {
  LineNumber& top = view_.Position.TopLine;
  if (top == 0) return Redraw::kNothing;
  --top;
  return Redraw::kLineUp;
}

Redraw Navigation::LineDown() {
  LineNumber& top = view_.Position.TopLine;
  // Past the end of the index, the file may have grown: a line that can be read is shown.
  if (!index_.HasLine(top + 1)) return Redraw::kNothing;
  ++top;
  if (printing_.TopLinePrinting == 0) return Redraw::kLineDown;
  return Redraw::kLineDown | printing_.PrintTopLine();
}

Redraw Navigation::PageUp() {
  const std::uint32_t rows = layout_.RowsPerPage;
  LineNumber& top = view_.Position.TopLine;
  if (top == 0) return Redraw::kNothing;
  // Page 0 is left at its first line.
  const PageNumber page = document::Page(view_.Position, rows);
  top = page == 0 ? LineNumber{0} : top - rows;
  return Redraw::kPage;
}

Redraw Navigation::PageDown() {
  const std::uint32_t rows = layout_.RowsPerPage;
  const PageNumber page = document::Page(view_.Position, rows);
  if (page >= index_.LastPage) return Redraw::kNothing;
  // The last page is always shown from its first line.
  const std::uint32_t lineInPage =
      page + 1 == index_.LastPage ? 0 : document::LineInPage(view_.Position, rows);
  view_.Position.TopLine = FirstLineOf(page + 1, rows) + lineInPage;
  return Redraw::kPage;
}

Redraw Navigation::GoHome() {
  view_.Position.TopLine = 0;
  return ColumnOne();
}

Redraw Navigation::GoEnd() {
  view_.Position.TopLine = FirstLineOf(index_.LastPage, layout_.RowsPerPage);
  return Redraw::kPage;
}

Redraw Navigation::ColumnLeft() {
  DisplayColumn& column = view_.Position.Column;
  if (column == 0) return Redraw::kNothing;
  if (column > kColumnStep) {
    column -= kColumnStep;
  } else {
    column = 0;
    view_.FirstTextColumn = marginWidth_;
  }
  return Redraw::kPage;
}

Redraw Navigation::ColumnRight() {
  DisplayColumn& column = view_.Position.Column;
  // Wide enough for any line a piece can hold; the view stops there.
  if (column <= UINT32_MAX - kColumnStep) column += kColumnStep;
  view_.FirstTextColumn = 0;
  return Redraw::kPage;
}

Redraw Navigation::ColumnOne() {
  view_.Position.Column = 0;
  view_.FirstTextColumn = marginWidth_;
  return Redraw::kPage;
}

Redraw Navigation::SetBookmark() {
  bookmark_ = view_.Position;
  return Redraw::kBars;
}

Redraw Navigation::JumpToBookmark() {
  if (!bookmark_) return Redraw::kNothing;
  view_.Position = *bookmark_;
  return Redraw::kPage;
}

Redraw Navigation::SwapWithBookmark() {
  if (!bookmark_) return Redraw::kNothing;
  std::swap(view_.Position, *bookmark_);
  return Redraw::kPage;
}

}  // namespace inkpeek::commands
