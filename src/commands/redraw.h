#pragma once
// What a command leaves for the main loop to draw, so that a command that
// changes the view holds no reference it would need only for drawing.

namespace inkpeek::commands {

enum class Redraw {
  kNothing,
  kPage,        // the text rows
  kBars,        // the title and command bars, the bookmark letters as they now are
  kEverything,  // the bars and the text rows
};

}  // namespace inkpeek::commands
