#pragma once
// The commands that move the view: a line, a page, the top and the end, ten
// columns sideways, back to column 1, and one bookmark to set, jump to and
// swap with. A one-line move asks for a scroll by a row, which draws only the
// row that comes into view; every other move asks for the page.

#include <optional>

#include "base/layout.h"
#include "commands/printing.h"
#include "commands/redraw.h"
#include "document/page_index.h"
#include "document/view.h"

namespace inkpeek::commands {

class Navigation {
 public:
  Navigation(document::View& view, document::PageIndex& index, const Layout& layout,
             Printing& printing, std::uint8_t marginWidth)
      : view_(view),
        index_(index),
        layout_(layout),
        printing_(printing),
        marginWidth_(marginWidth) {}

  Redraw LineUp();
  Redraw LineDown();
  Redraw PageUp();
  Redraw PageDown();
  Redraw GoHome();
  Redraw GoEnd();
  Redraw ColumnLeft();
  Redraw ColumnRight();
  Redraw ColumnOne();
  Redraw SetBookmark();
  Redraw JumpToBookmark();
  Redraw SwapWithBookmark();

  // The R command forgets the bookmark with the page size it was set in.
  void ForgetBookmark() { bookmark_.reset(); }
  bool HasBookmark() const { return bookmark_.has_value(); }
  const std::optional<document::ViewPosition>& Bookmark() const { return bookmark_; }

 private:
  document::View& view_;
  document::PageIndex& index_;
  const Layout& layout_;
  Printing& printing_;
  std::uint8_t marginWidth_;
  std::optional<document::ViewPosition> bookmark_;
};

}  // namespace inkpeek::commands
