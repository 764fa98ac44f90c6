#pragma once
// Reads keys from the curses screen as BIOS key words.

#include <cstdint>
#include <vector>

#include "terminal/key_decoder.h"

namespace inkpeek::terminal {

struct KeyBatch {
  std::vector<std::uint16_t> Words;
};

class KeyReader {
 public:
  // Needs curses started on `ttyFd`: binds the modified keys terminfo names
  // and defines the common sequences it lacks. A wait also ends when `wakeFd`
  // becomes readable (a signal's request).
  KeyReader(int ttyFd, int wakeFd);

  // The keys typed so far, waiting for the first one if `wait`; a wait that a
  // signal or `wakeFd` ends gives no keys. Throws KeyboardClosed when a wait
  // finds the terminal gone (hung up).
  KeyBatch Read(bool wait);
  // The code page typed characters become bytes of.
  void UseCodePage(const platform::CodePage* page) { decoder_.UseCodePage(page); }

 private:
  void BindCapabilities();
  void DefineFallbacks();
  int UnusedKeyCode();
  bool WaitForInput();
  std::vector<InputEvent> Drain();

  KeyDecoder decoder_;
  int nextKeyCode_;
  int ttyFd_;
  int wakeFd_;
  int emptyReads_ = 0;
};

}  // namespace inkpeek::terminal
