#pragma once
// The commands that move the view: a line, a page, the top and the end, ten
// columns sideways, back to column 1, and one bookmark to set, jump to and
// swap with. One-line moves scroll by a row and draw only the row that comes
// into view; every other move redraws the page.

#include "base/layout.h"
#include "commands/printing.h"
#include "commands/redraw.h"
#include "console/page_renderer.h"
#include "document/page_index.h"
#include "document/view.h"

namespace inkpeek::commands {

class Navigation {
 public:
  Navigation(document::View& view, document::PageIndex& index, const Layout& layout,
             console::PageRenderer& renderer, Printing& printing, std::uint8_t marginWidth)
      : view_(view),
        index_(index),
        layout_(layout),
        renderer_(renderer),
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
  Redraw SetBookmark();
  void JumpToBookmark();
  void SwapWithBookmark();

  // Saved positions belong to one page size: a change of layout forgets them.
  void ForgetBookmark() { bookmark_.reset(); }
  // Puts a set bookmark where the same top line stands in a new layout.
  void MoveBookmark(const document::ViewPosition& to) { bookmark_ = to; }
  bool HasBookmark() const { return bookmark_.has_value(); }
  const std::optional<document::ViewPosition>& Bookmark() const { return bookmark_; }

 private:
  void DrawPage();

  document::View& view_;
  document::PageIndex& index_;
  const Layout& layout_;
  console::PageRenderer& renderer_;
  Printing& printing_;
  std::uint8_t marginWidth_;
  std::optional<document::ViewPosition> bookmark_;
};

}  // namespace inkpeek::commands
