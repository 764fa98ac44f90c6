#include "terminal/key_reader.h"

#include <ncursesw/curses.h>
#include <poll.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/bios_keyboard.h"
#include "terminal/escape_sequence.h"
#include "terminal/modified_keys.h"
#include "terminal/terminfo_string.h"

namespace inkpeek::terminal {
namespace {

// Esc alone must answer at once; an escape sequence arrives in one piece well
// within this time (milliseconds).
constexpr int kEscapeDelay = 25;
// Codes of our own for sequences we define, clear of ncurses' KEY_ codes and
// of the codes it gives extended terminfo keys.
constexpr int kFirstOwnKeyCode = 0x1000;
// A terminal that keeps saying it has input and gives none has hung up.
constexpr int kEmptyReadsOfAClosedTerminal = 100;

}  // namespace

KeyReader::KeyReader(int ttyFd, int wakeFd)
    : nextKeyCode_(kFirstOwnKeyCode), ttyFd_(ttyFd), wakeFd_(wakeFd) {
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelay);
  BindCapabilities();
  DefineFallbacks();
}

int KeyReader::UnusedKeyCode() {
  for (;;) {
    const int code = nextKeyCode_++;
    char* bound = keybound(code, 0);
    if (bound == nullptr) return code;
    std::free(bound);
  }
}

void KeyReader::BindCapabilities() {
  for (const NamedSequence& named : ModifiedKeyCapabilities()) {
    const std::string sequence = TerminfoString(named.Capability.c_str());
    if (sequence.empty()) continue;
    int code = key_defined(sequence.c_str());
    if (code == 0) {
      code = UnusedKeyCode();
      if (define_key(sequence.c_str(), code) != OK) continue;
    }
    if (code > 0) decoder_.Bind(code, named.Word);
  }
}

void KeyReader::DefineFallbacks() {
  for (const std::string& sequence : FallbackKeySequences()) {
    if (key_defined(sequence.c_str()) != 0) continue;  // known, or clashes with a known key
    const std::optional<std::uint16_t> word = DecodeEscapeSequence(sequence);
    const int code = UnusedKeyCode();
    if (word && define_key(sequence.c_str(), code) == OK) decoder_.Bind(code, *word);
  }
}

KeyBatch KeyReader::Read(bool wait) {
  if (wait && !WaitForInput()) return {};
  const std::vector<InputEvent> events = Drain();
  if (wait && events.empty()) {
    if (++emptyReads_ >= kEmptyReadsOfAClosedTerminal) throw platform::KeyboardClosed();
  } else {
    emptyReads_ = 0;
  }
  return KeyBatch{decoder_.Decode(events)};
}

// Waits until the terminal has input (true) or a signal interrupts or wakes
// the wait (false). Throws KeyboardClosed when the terminal is gone.
bool KeyReader::WaitForInput() {
  std::array<pollfd, 2> watched{pollfd{ttyFd_, POLLIN, 0}, pollfd{wakeFd_, POLLIN, 0}};
  const nfds_t count = wakeFd_ >= 0 ? 2 : 1;
  if (poll(watched.data(), count, -1) < 0) {
    if (errno == EINTR) return false;
    throw platform::KeyboardClosed();
  }
  const short tty = watched[0].revents;
  if ((tty & POLLIN) != 0) return true;
  if ((tty & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw platform::KeyboardClosed();
  return false;
}

// What is there to read now, without waiting (but for the rest of an escape
// sequence).
std::vector<InputEvent> KeyReader::Drain() {
  std::vector<InputEvent> events;
  wtimeout(stdscr, 0);
  for (;;) {
    wint_t value = 0;
    const int result = wget_wch(stdscr, &value);
    if (result == ERR) break;
    if (result == KEY_CODE_YES && value == KEY_RESIZE) continue;  // the size is followed elsewhere
    events.push_back(result == KEY_CODE_YES ? InputEvent::Key(static_cast<int>(value))
                                            : InputEvent::Character(value));
  }
  return events;
}

}  // namespace inkpeek::terminal
