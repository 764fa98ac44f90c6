/*
 * Draws the text rows a command changed: a whole page takes precedence over a one-line scroll,
 * with down checked before up.
 */
#include "commands/text_area_redraw.h"

namespace inkpeek::commands {

void DrawTextArea(Redraw redraw, console::PageRenderer& renderer) {
  if (Holds(redraw, Redraw::kPage)) {
    renderer.DrawPage();
  } else if (Holds(redraw, Redraw::kLineDown)) {
    renderer.RevealBottomLine();
  } else if (Holds(redraw, Redraw::kLineUp)) {
    renderer.RevealTopLine();
  }
}

}  // namespace inkpeek::commands
