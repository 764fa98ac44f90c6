#pragma once
// The video adapter a terminal of a given height stands for.

#include "platform/video_adapter.h"

namespace inkpeek::platform::terminal {

// 53 rows or more: a VGA in its 53-line mode; 50 to 52: a VGA in its 50-line
// mode; 43 to 49: an EGA in its 43-line mode. Fewer: a VGA in 80x25 whose
// 8x8 font has no layout the terminal could show, so it cannot be loaded.
VideoAdapter::Config adapterConfigForRows(int terminalRows);

}  // namespace inkpeek::platform::terminal
