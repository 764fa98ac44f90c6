#pragma once
// The real terminal: shows the video adapter's cells on the user's tty and
// feeds the BIOS keyboard with what is typed there. The only code that
// touches the tty (through ncursesw, on /dev/tty, so that standard input and
// output stay free).
//
// Lazy: nothing is sent to the terminal until the program first waits for a
// key; a program that ends before that leaves the screen as it was.

#include <termios.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "terminal/cell_style.h"
#include "terminal/signal_guard.h"

typedef struct screen SCREEN;

namespace inkpeek::terminal {

class AlternateScroll;
class CursorStyle;
class KeyReader;
class ScreenPainter;

// Raised where the terminal cannot be set up for the screen (curses finds no
// memory or no descriptor for the terminal's description): the program ends
// with the reason on standard error.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Terminal final : public platform::KeySource, public platform::Display {
 public:
  // Opens /dev/tty and checks $TERM. nullptr, with `error` saying why, when
  // there is no terminal or its type is unknown.
  static std::unique_ptr<Terminal> Open(std::string& error);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // The adapter this terminal stands for, by its size when it was opened;
  // when the height or the width changes, the terminal offers the adapter a
  // new one.
  platform::VideoAdapter::Config AdapterConfig() const;

  // The adapter to show and the keyboard to feed; also attaches both to this
  // terminal. `bios` must outlive the waits for keys.
  void Attach(platform::Bios& bios);

  // Shows the adapter's cells, then waits for keys. Throws KeyboardClosed
  // when the terminal has hung up.
  void WaitForKeys(platform::BiosKeyboard& keyboard) override;
  // Shows the adapter's cells and takes the keys already typed.
  void PollKeys(platform::BiosKeyboard& keyboard) override;
  // Shows the adapter's cells now, during work that does not wait for keys;
  // answers what signals asked for meanwhile.
  void Present() override;

  // Leaves the full screen: the main screen back, cursor visible, colours,
  // the wheel's mode and tty modes as they were. Safe to call more than once; the destructor calls
  // it.
  void Restore();

 private:
  Terminal(int fd, std::FILE* file, int rows, int columns, const termios& modes);

  void Start();
  void Resume();
  void Paint();
  void RepaintWhole();
  void TakeKeys(platform::BiosKeyboard& keyboard, bool wait);
  static bool TakeSuspendKeys(std::vector<std::uint16_t>& words);
  bool AnswerRequests();
  void Suspend();
  void FollowSize();
  void UpdateNotice();
  std::string ResetSequence() const;

  int fd_;
  std::FILE* file_;
  int screenRows_;     // the rows of the adapter that fits the terminal
  int screenColumns_;  // and its columns
  bool heightJustOffered_ = false;
  termios shellModes_;
  platform::Bios* bios_ = nullptr;

  SCREEN* screen_ = nullptr;
  bool inFullScreen_ = false;
  ColourDepth colours_ = ColourDepth::kSixteen;
  bool unicode_ = true;
  std::unique_ptr<ScreenPainter> painter_;
  std::unique_ptr<CursorStyle> cursor_;
  std::unique_ptr<AlternateScroll> wheel_;
  std::unique_ptr<KeyReader> reader_;
  SignalGuard signals_;
  std::string notice_;  // shown until the next key
  int noticeScreenRows_ = 0;
};

}  // namespace inkpeek::terminal
