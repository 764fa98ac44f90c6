#pragma once
// The video adapter a terminal of a given height stands for.

#include "platform/video_adapter.h"

namespace inkpeek::platform::terminal {

inline constexpr int kFewestRows = 5;
inline constexpr int kMostRows = 255;

// The screen's rows on a terminal of `terminalRows`: as many, 5 to 255.
int screenRowsForTerminal(int terminalRows);

// An adapter as tall as the terminal (VideoAdapter::asTallAs): at 43, 50 and
// 53 rows exactly the EGA's and VGA's 8x8 modes. A terminal of 25 rows or
// fewer offers no taller mode, so the font cannot be loaded.
VideoAdapter::Config adapterConfigForRows(int terminalRows);

}  // namespace inkpeek::platform::terminal
