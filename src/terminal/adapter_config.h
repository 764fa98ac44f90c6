#pragma once
// The video adapter a terminal of a given height stands for.

#include "platform/video_adapter.h"

namespace inkpeek::terminal {

inline constexpr int kFewestRows = 5;
inline constexpr int kMostRows = 255;
inline constexpr int kMostColumns = 255;

// The screen's rows on a terminal of `terminalRows`: as many, 5 to 255.
int ScreenRowsForTerminal(int terminalRows);
// The screen's columns on a terminal of `terminalColumns`: as many, 80 to 255
// (a narrower terminal shows part of an 80-column screen).
int ScreenColumnsForTerminal(int terminalColumns);

// An adapter as tall as the terminal (VideoAdapter::AsTallAs): at 43, 50 and
// 53 rows exactly the EGA's and VGA's 8x8 modes. A terminal of 25 rows or
// fewer offers no taller mode, so the font cannot be loaded.
platform::VideoAdapter::Config AdapterConfigForRows(int terminalRows);
// The same adapter, as wide as a terminal of `terminalColumns`.
platform::VideoAdapter::Config AdapterConfigForSize(int terminalRows, int terminalColumns);

}  // namespace inkpeek::terminal
