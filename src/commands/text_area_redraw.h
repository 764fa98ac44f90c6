#pragma once
// The text rows a command changed, drawn from the view as it now stands: the
// whole page, or for a one-line move a scroll by a row and the row that comes
// into view.

#include "commands/redraw.h"
#include "console/page_renderer.h"

namespace inkpeek::commands {

void DrawTextArea(Redraw redraw, console::PageRenderer& renderer);

}  // namespace inkpeek::commands
