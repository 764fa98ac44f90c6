#pragma once
// Puts the terminal back when a signal ends the program: SIGTERM, SIGHUP and
// SIGINT end it with exit code 0 once the terminal is restored; SIGQUIT and
// the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) are raised
// again with the action they had before, so a crash still dumps core or
// reaches a sanitizer. The handler only writes prepared bytes and sets the
// saved tty modes: both are async-signal-safe.

#include <termios.h>

#include <array>
#include <atomic>
#include <csignal>
#include <string_view>

namespace inkpeek::platform::terminal {

class SignalGuard {
 public:
  SignalGuard() = default;
  ~SignalGuard() { release(); }
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // From now on until `release`, the signals restore `modes` on `fd` and write
  // the reset bytes. Only one guard can be engaged at a time. A termination
  // signal that is being ignored (nohup) stays ignored.
  void engage(int fd, const termios& modes);
  // The bytes that undo the screen set-up (alternate screen, cursor, colours).
  void setReset(std::string_view bytes);
  void release();

  static constexpr std::size_t kSignalCount = 9;

 private:
  static void handle(int signal);
  void restoreTerminal() const;
  const struct sigaction* previousAction(int signal) const;

  static constexpr std::size_t kResetCapacity = 256;
  struct Reset {
    std::array<char, kResetCapacity> bytes{};
    std::size_t length = 0;
  };

  int fd_ = -1;
  termios modes_{};
  // Two buffers, so that a new reset can be prepared while a signal may be
  // reading the current one.
  std::array<Reset, 2> resets_{};
  std::atomic<int> current_{0};
  std::array<struct sigaction, kSignalCount> previous_{};
  bool engaged_ = false;
};

}  // namespace inkpeek::platform::terminal
