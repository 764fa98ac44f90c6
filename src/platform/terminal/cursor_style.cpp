/*
 * Shows the cursor through curses' visibility levels and, when terminfo has Ss, sets its shape by
 * writing that escape straight to the descriptor. The visibility and shape last sent are
 * remembered, so repeats write nothing. reset forgets both, so the next show sends them afresh.
 */
#include "platform/terminal/cursor_style.h"

#include <ncursesw/curses.h>
#include <unistd.h>

namespace inkpeek::platform::terminal {
namespace {

// DECSCUSR shape numbers: steady, so that curses' own cursor-blink settings
// (cnorm, cvvis) do not fight them.
constexpr int kSteadyBlock = 2;
constexpr int kSteadyUnderline = 4;

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr returns null for an absent capability and -1 cast to a pointer for a name that is not
  // a string; both become empty.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

CursorStyle::CursorStyle(int fd)
    : fd_(fd), setShape_(capability("Ss")), resetShape_(capability("Se")) {}

void CursorStyle::show(CursorState state) {
  const bool decscusr = !setShape_.empty();
  // Without Ss, a block cursor is asked of curses as very visible (2); with Ss, level 1 is enough
  // and the escape sets the shape.
  const int visibility = !state.visible ? 0 : (state.block && !decscusr ? 2 : 1);
  if (visibility != visibility_ && curs_set(visibility) != ERR) visibility_ = visibility;
  if (state.visible && decscusr) setShape(state.block ? Shape::kBlock : Shape::kUnderline);
}

void CursorStyle::setShape(Shape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  const char* sequence =
      tiparm(setShape_.c_str(), shape == Shape::kBlock ? kSteadyBlock : kSteadyUnderline);
  if (sequence != nullptr) writeAll(fd_, sequence);
}

std::string CursorStyle::resetSequence() const {
  if (shape_ == Shape::kTerminalDefault) return {};
  if (!resetShape_.empty()) return resetShape_;
  // Without Se, shape 0 asks the terminal for its default cursor.
  const char* sequence = tiparm(setShape_.c_str(), 0);
  return sequence != nullptr ? sequence : "";
}

void CursorStyle::reset() {
  writeAll(fd_, resetSequence());
  shape_ = Shape::kTerminalDefault;
  visibility_ = -1;
}

}  // namespace inkpeek::platform::terminal
