#include "platform/terminal/key_reader.h"

#include <ncursesw/curses.h>

#include <cerrno>
#include <cstdlib>

#include "platform/bios_keyboard.h"
#include "platform/terminal/escape_sequence.h"
#include "platform/terminal/modified_keys.h"
#include "platform/terminal/terminfo_string.h"

namespace inkpeek::platform::terminal {
namespace {

// Esc alone must answer at once; an escape sequence arrives in one piece well
// within this time (milliseconds).
constexpr int kEscapeDelay = 25;
// Codes of our own for sequences we define, clear of ncurses' KEY_ codes and
// of the codes it gives extended terminfo keys.
constexpr int kFirstOwnKeyCode = 0x1000;

}  // namespace

KeyReader::KeyReader() : nextKeyCode_(kFirstOwnKeyCode) {
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelay);
  bindCapabilities();
  defineFallbacks();
}

int KeyReader::unusedKeyCode() {
  for (;;) {
    const int code = nextKeyCode_++;
    char* bound = keybound(code, 0);
    if (bound == nullptr) return code;
    std::free(bound);
  }
}

void KeyReader::bindCapabilities() {
  for (const NamedSequence& named : modifiedKeyCapabilities()) {
    const std::string sequence = terminfoString(named.capability.c_str());
    if (sequence.empty()) continue;
    int code = key_defined(sequence.c_str());
    if (code == 0) {
      code = unusedKeyCode();
      if (define_key(sequence.c_str(), code) != OK) continue;
    }
    if (code > 0) decoder_.bind(code, named.word);
  }
}

void KeyReader::defineFallbacks() {
  for (const std::string& sequence : fallbackKeySequences()) {
    if (key_defined(sequence.c_str()) != 0) continue;  // known, or clashes with a known key
    const std::optional<std::uint16_t> word = decodeEscapeSequence(sequence);
    const int code = unusedKeyCode();
    if (word && define_key(sequence.c_str(), code) == OK) decoder_.bind(code, *word);
  }
}

KeyBatch KeyReader::read(bool wait) {
  KeyBatch batch;
  std::vector<InputEvent> events;
  wtimeout(stdscr, wait ? -1 : 0);
  for (;;) {
    wint_t value = 0;
    errno = 0;
    const int result = wget_wch(stdscr, &value);
    if (result == ERR) {
      const bool waiting = wait && events.empty();
      if (!waiting) break;
      if (errno == EINTR) continue;
      // A blocking read that fails without a signal: the tty is gone.
      throw KeyboardClosed();
    }
    if (result == KEY_CODE_YES && value == KEY_RESIZE) {
      batch.resized = true;
      break;
    }
    events.push_back(result == KEY_CODE_YES ? InputEvent::key(static_cast<int>(value))
                                            : InputEvent::character(value));
    wtimeout(stdscr, 0);  // then only what is already there
  }
  batch.words = decoder_.decode(events);
  return batch;
}

}  // namespace inkpeek::platform::terminal
