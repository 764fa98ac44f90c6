#pragma once
// The commands that move the view: a line, a page, the top and the end, ten
// columns sideways, back to column 1, and one bookmark to set, jump to and
// swap with. One-line moves scroll by a row and draw only the row that comes
// into view; every other move redraws the page.

#include "console/layout.h"
#include "console/printing.h"
#include "document/page_index.h"
#include "document/view.h"
#include "hue/page_renderer.h"
#include "shell/bars.h"

namespace inkpeek::document {

class Navigation {
 public:
  Navigation(View& view, PageIndex& index, const console::Layout& layout,
             hue::PageRenderer& renderer, shell::Bars& bars, console::Printing& printing,
             std::uint8_t marginWidth)
      : view_(view),
        index_(index),
        layout_(layout),
        renderer_(renderer),
        bars_(bars),
        printing_(printing),
        marginWidth_(marginWidth) {}

  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();
  void GoHome();
  void GoEnd();
  void ColumnLeft();
  void ColumnRight();
  void ColumnOne();
  void SetBookmark();
  void JumpToBookmark();
  void SwapWithBookmark();

  ViewPosition Bookmark;

 private:
  void Redraw();

  View& view_;
  PageIndex& index_;
  const console::Layout& layout_;
  hue::PageRenderer& renderer_;
  shell::Bars& bars_;
  console::Printing& printing_;
  std::uint8_t marginWidth_;
};

}  // namespace inkpeek::document
