#pragma once
// The mouse wheel on the alternate screen. In alternate-scroll mode (DECSET
// 1007) xterm and its followers turn the wheel into Up and Down arrow keys
// there, so it scrolls the file as those keys do. The mouse is never
// captured (no mouse reporting), so selecting text with it still works.

#include <string_view>

namespace inkpeek::terminal {

// Only xterm-like terminals (terminfo's XT flag, or a type named after
// xterm) know the mode, and it only acts on an alternate screen (smcup).
bool WantsAlternateScroll(std::string_view terminalType, bool xtFlag, bool alternateScreen);

class AlternateScroll {
 public:
  // Writes to `fd` itself, after curses has sent its output. Does nothing
  // unless `wanted`.
  AlternateScroll(int fd, bool wanted) : fd_(fd), wanted_(wanted) {}

  // Once curses has put the alternate screen up.
  void Enable();
  void Disable();
  // What turns the mode off again, for a signal handler; empty while it is off.
  std::string_view ResetSequence() const;

 private:
  int fd_;
  bool wanted_;
  bool on_ = false;
};

}  // namespace inkpeek::terminal
