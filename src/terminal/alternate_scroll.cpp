/*
 * Writes DECSET and DECRST 1007 straight to a file descriptor, remembering whether the mode is on
 * so that each change is written only once.
 */
#include "terminal/alternate_scroll.h"

#include "terminal/tty_write.h"

namespace inkpeek::terminal {
namespace {

constexpr std::string_view kSetMode = "\033[?1007h";
constexpr std::string_view kResetMode = "\033[?1007l";

}  // namespace

bool WantsAlternateScroll(std::string_view terminalType, bool xtFlag, bool alternateScreen) {
  return (xtFlag || terminalType.starts_with("xterm")) && alternateScreen;
}

void AlternateScroll::Enable() {
  if (!wanted_ || on_) return;
  WriteAll(fd_, kSetMode);
  on_ = true;
}

void AlternateScroll::Disable() {
  // Tests only on_, so calling this before Enable, twice, or when the mode is unwanted writes
  // nothing.
  if (!on_) return;
  WriteAll(fd_, kResetMode);
  on_ = false;
}

std::string_view AlternateScroll::ResetSequence() const {
  return on_ ? kResetMode : std::string_view{};
}

}  // namespace inkpeek::terminal
