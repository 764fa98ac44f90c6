#pragma once
// The commands that search the viewed file and move the view to what they
// find: F and Alt-F from the top, N (and A) on to the next hit, P back through
// the hits, L for the top line's text (following a table of contents) and
// Alt-L back to where the last L began.

#include "base/settings_block.h"
#include "commands/find_state.h"
#include "commands/redraw.h"
#include "console/bars.h"
#include "console/key_input.h"
#include "console/line_editor.h"
#include "document/page_index.h"
#include "document/view.h"
#include "document/viewed_file.h"

namespace inkpeek::commands {

class FindCommands {
 public:
  // The file searched and the view moved; the prompt and the messages.
  struct FileAndPrompt {
    document::ViewedFile& File;
    document::PageIndex& Index;
    document::View& View;
    platform::Allocator& Memory;
    const FixedConfiguration& Fixed;
    // The code page the font shows the text's bytes in, which typed text is in.
    const platform::CodePage& FontCodePage;
    console::Bars& Bars;
    console::LineEditor& Editor;
    console::KeyInput& Keys;
  };

  FindCommands(FileAndPrompt parts, FindState& state) : p_(parts), state_(state) {}

  Redraw Find();                  // F
  Redraw FindWithoutHighlight();  // Alt-F
  Redraw FindNext();              // N and A
  Redraw FindPrevious();          // P
  Redraw FindTopLine();           // L
  Redraw ReturnFromTopLine();     // Alt-L

 private:
  Redraw FindFromTop(bool highlight);
  Redraw FindAndShow(std::uint16_t linesAbove);
  Redraw ShowHit(std::uint16_t linesAbove);
  Redraw ReportNotFound();

  FileAndPrompt p_;
  FindState& state_;
};

// The top line's text as L searches for it: leading blanks and tabs skipped,
// cut before a dot leader ("." followed by "." or by a blank and a "."),
// trailing blanks removed, at most 79 bytes.
std::size_t TopLineSearchText(const std::uint8_t* line, std::size_t length, std::uint8_t* into);

}  // namespace inkpeek::commands
