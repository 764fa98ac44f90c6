#pragma once
// The commands that move the view: a line, a page, the top and the end, ten
// columns sideways, back to column 1, and one bookmark to set, jump to and
// swap with. One-line moves scroll by a row and draw only the row that comes
// into view; every other move redraws the page.

#include "base/layout.h"
#include "commands/printing.h"
#include "console/bars.h"
#include "console/page_renderer.h"
#include "document/page_index.h"
#include "document/view.h"

namespace inkpeek::commands {

class Navigation {
 public:
  Navigation(document::View& view, document::PageIndex& index, const Layout& layout,
             console::PageRenderer& renderer, console::Bars& bars, commands::Printing& printing,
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

  document::View& view_;
  document::PageIndex& index_;
  const Layout& layout_;
  console::PageRenderer& renderer_;
  console::Bars& bars_;
  commands::Printing& printing_;
  std::uint8_t marginWidth_;
};

}  // namespace inkpeek::commands
