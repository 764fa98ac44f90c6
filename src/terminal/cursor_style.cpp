/*
 * Keeps the terminal's cursor visibility and shape in step with what the viewer asks, sending each
 * only when it changes. Show picks a curs_set level and, where terminfo gives Ss, a DECSCUSR shape
 * that SetShape writes straight to the descriptor. ResetSequence and Reset undo the shape, and
 * Reset also forgets the cached state so that the next Show sends both again.
 */
#include "terminal/cursor_style.h"

#include <ncursesw/curses.h>

#include "terminal/terminfo_string.h"
#include "terminal/tty_write.h"

namespace inkpeek::terminal {
namespace {

// DECSCUSR shape numbers: steady, so that curses' own cursor-blink settings
// (cnorm, cvvis) do not fight them.
constexpr int kSteadyBlock = 2;
constexpr int kSteadyUnderline = 4;

}  // namespace

CursorStyle::CursorStyle(int fd)
    : fd_(fd), setShape_(TerminfoString("Ss")), resetShape_(TerminfoString("Se")) {}

void CursorStyle::Show(CursorState state) {
  const bool decscusr = !setShape_.empty();
  // Without Ss a block can only be curses' very visible cursor (2); with Ss the cursor stays
  // normal (1) and the shape carries the block.
  const int visibility = !state.Visible ? 0 : (state.Block && !decscusr ? 2 : 1);
  // The cache changes only when curs_set succeeds, so a refused level is tried again on the next
  // Show.
  if (visibility != visibility_ && curs_set(visibility) != ERR) visibility_ = visibility;
  if (state.Visible && decscusr) SetShape(state.Block ? Shape::kBlock : Shape::kUnderline);
}

void CursorStyle::SetShape(Shape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  const char* sequence =
      tiparm(setShape_.c_str(), shape == Shape::kBlock ? kSteadyBlock : kSteadyUnderline);
  if (sequence != nullptr) WriteAll(fd_, sequence);
}

std::string CursorStyle::ResetSequence() const {
  if (shape_ == Shape::kTerminalDefault) return {};
  if (!resetShape_.empty()) return resetShape_;
  const char* sequence = tiparm(setShape_.c_str(), 0);
  return sequence != nullptr ? sequence : "";
}

void CursorStyle::Reset() {
  WriteAll(fd_, ResetSequence());
  shape_ = Shape::kTerminalDefault;
  visibility_ = -1;
}

}  // namespace inkpeek::terminal
