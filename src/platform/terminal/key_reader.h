#pragma once
// Reads keys from the curses screen as BIOS key words.

#include <cstdint>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace inkpeek::platform::terminal {

struct KeyBatch {
  std::vector<std::uint16_t> words;
  bool resized = false;  // the terminal changed size: repaint before anything else
};

class KeyReader {
 public:
  // Needs curses started: binds the modified keys terminfo names and defines
  // the common sequences it lacks.
  KeyReader();

  // The keys typed so far, waiting for the first one if `wait`. Throws
  // KeyboardClosed when a wait finds the terminal gone (hung up).
  KeyBatch read(bool wait);

 private:
  void bindCapabilities();
  void defineFallbacks();
  int unusedKeyCode();

  KeyDecoder decoder_;
  int nextKeyCode_;
};

}  // namespace inkpeek::platform::terminal
