#pragma once
// The commands that search the viewed file and move the view to what they
// find: F and Alt-F from the top, N (and A) on to the next hit, P back through
// the hits, L for the top line's text (following a table of contents) and
// Alt-L back to where the last L began.

#include "base/layout.h"
#include "base/settings_block.h"
#include "commands/find_state.h"
#include "console/bars.h"
#include "console/key_input.h"
#include "console/line_editor.h"
#include "console/page_renderer.h"
#include "document/page_index.h"
#include "document/view.h"
#include "document/viewed_file.h"

namespace inkpeek::commands {

class FindCommands {
 public:
  struct FileAndScreen {
    document::ViewedFile& file;
    document::PageIndex& index;
    document::View& view;
    const Layout& layout;
    console::PageRenderer& renderer;
    console::Bars& bars;
    console::KeyInput& keys;
    console::LineEditor& editor;
    platform::Allocator& memory;
    const FixedConfiguration& fixed;
  };

  FindCommands(FileAndScreen parts, FindState& state) : p_(parts), state_(state) {}

  void Find();                  // F
  void FindWithoutHighlight();  // Alt-F
  void FindNext();              // N and A
  void FindPrevious();          // P
  void FindTopLine();           // L
  void ReturnFromTopLine();     // Alt-L

 private:
  void FindFromTop(bool highlight);
  void FindAndShow(std::uint16_t linesAbove);
  void ShowHit(std::uint16_t linesAbove);
  void ReportNotFound();
  void PlaceTopLine(LineNumber line);

  FileAndScreen p_;
  FindState& state_;
};

// The top line's text as L searches for it: leading blanks and tabs skipped,
// cut before a dot leader ("." followed by "." or by a blank and a "."),
// trailing blanks removed, at most 79 bytes.
std::size_t TopLineSearchText(const std::uint8_t* line, std::size_t length, std::uint8_t* into);

}  // namespace inkpeek::commands
