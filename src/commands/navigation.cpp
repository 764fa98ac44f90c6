#include "commands/navigation.h"

#include <utility>

namespace inkpeek::commands {
namespace {
constexpr DisplayColumn kColumnStep = 10;
}

void Navigation::DrawPage() {
  renderer_.DrawPage();
}

void Navigation::LineUp() {
  document::ViewPosition& at = view_.Position;
  if (at.TopLine == 0) return;
  at.TopLine -= 1;
  if (at.LineInPage == 0) {
    at.LineInPage = layout_.RowsPerPage;
    at.Page -= 1;
  }
  at.LineInPage -= 1;
  renderer_.RevealTopLine();
}

void Navigation::LineDown() {
  document::ViewPosition& at = view_.Position;
  // Past the end of the index, the file may have grown: a line that can be read is shown.
  if (!index_.HasLine(at.TopLine + 1)) return;
  renderer_.RevealBottomLine();
  at.TopLine += 1;
  if (++at.LineInPage >= layout_.RowsPerPage) {
    at.LineInPage = 0;
    at.Page += 1;
  }
  if (printing_.TopLinePrinting != 0) printing_.PrintTopLine();
}

void Navigation::PageUp() {
  document::ViewPosition& at = view_.Position;
  if (at.Page == 0) {
    if (at.LineInPage == 0) return;
    at.LineInPage = 0;
  } else {
    at.Page -= 1;
  }
  index_.ComputeTopLine(at);
  DrawPage();
}

void Navigation::PageDown() {
  document::ViewPosition& at = view_.Position;
  if (at.Page >= index_.LastPage) return;
  at.Page += 1;
  // The last page is always shown from its first line.
  if (at.Page == index_.LastPage) at.LineInPage = 0;
  index_.ComputeTopLine(at);
  DrawPage();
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
  DrawPage();
}

void Navigation::ColumnLeft() {
  DisplayColumn& column = view_.Position.Column;
  if (column == 0) return;
  if (column > kColumnStep) {
    column -= kColumnStep;
  } else {
    column = 0;
    view_.FirstTextColumn = marginWidth_;
  }
  DrawPage();
}

void Navigation::ColumnRight() {
  DisplayColumn& column = view_.Position.Column;
  // Wide enough for any line a piece can hold; the view stops there.
  if (column <= UINT32_MAX - kColumnStep) column += kColumnStep;
  view_.FirstTextColumn = 0;
  DrawPage();
}

void Navigation::ColumnOne() {
  view_.Position.Column = 0;
  view_.FirstTextColumn = marginWidth_;
  DrawPage();
}

Redraw Navigation::SetBookmark() {
  bookmark_ = view_.Position;
  return Redraw::kBars;
}

void Navigation::JumpToBookmark() {
  if (!bookmark_) return;
  view_.Position = *bookmark_;
  DrawPage();
}

void Navigation::SwapWithBookmark() {
  if (!bookmark_) return;
  std::swap(view_.Position, *bookmark_);
  DrawPage();
}

}  // namespace inkpeek::commands
