#pragma once
// The commands that search the viewed file and move the view to what they
// find: F and Alt-F from the top, N (and A) on to the next hit, P back through
// the hits, L for the top line's text (following a table of contents) and
// Alt-L back to where the last L began.

#include "console/key_input.h"
#include "console/layout.h"
#include "document/page_index.h"
#include "document/view.h"
#include "document/viewed_file.h"
#include "hue/page_renderer.h"
#include "search/find_state.h"
#include "search/line_editor.h"
#include "shell/bars.h"
#include "shell/settings_block.h"

namespace inkpeek::search {

class FindCommands {
 public:
  struct Parts {
    document::ViewedFile& file;
    document::PageIndex& index;
    document::View& view;
    const console::Layout& layout;
    hue::PageRenderer& renderer;
    shell::Bars& bars;
    console::KeyInput& keys;
    LineEditor& editor;
    platform::Allocator& memory;
    const shell::FixedConfiguration& fixed;
  };

  FindCommands(Parts parts, FindState& state) : p_(parts), state_(state) {}

  void Find(bool highlight);  // F, and Alt-F without the highlight
  void FindNext();            // N and A
  void FindPrevious();        // P
  void FindTopLine();         // L
  void ReturnFromTopLine();   // Alt-L

 private:
  void FindAndShow(std::uint16_t linesAbove);
  void ShowHit(std::uint16_t linesAbove);
  void ReportNotFound();
  void PlaceTopLine(LineNumber line);

  Parts p_;
  FindState& state_;
};

// The top line's text as L searches for it: leading blanks and tabs skipped,
// cut before a dot leader ("." followed by "." or by a blank and a "."),
// trailing blanks removed, at most 79 bytes.
std::size_t TopLineSearchText(const std::uint8_t* line, std::size_t length, std::uint8_t* into);

}  // namespace inkpeek::search
