#pragma once
// The signals that concern the terminal. SIGTERM and SIGHUP ask the program to
// quit as Q does, SIGTSTP to give the terminal back and stop, SIGCONT to take
// it again and SIGWINCH to follow the new size: their handler only notes the
// request and wakes the wait for keys through a pipe, and the program answers
// from its main thread. SIGINT from outside ends the program with exit code 0
// once the terminal is restored. Every other signal that ends the program
// (SIGQUIT, the faults, SIGUSR1, SIGXCPU, ...) restores it through the last
// words of ending_signals.h and ends the program by that signal. Restoring
// only writes prepared bytes and sets the saved tty modes: both are
// async-signal-safe.

#include <termios.h>

#include <array>
#include <atomic>
#include <csignal>
#include <string_view>

namespace inkpeek::terminal {

// What the noting signals asked for, as bits.
enum SignalRequest : unsigned {
  kQuitRequest = 1,
  kSuspendRequest = 2,
  kContinued = 4,
  kResized = 8,
};

class SignalGuard {
 public:
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // From now on until `Release`, the signals restore `modes` on `fd` and write
  // the reset bytes, or note their request. Only one guard can be engaged at a
  // time. A termination signal that is being ignored (nohup) stays ignored.
  void Engage(int fd, const termios& modes);
  // The bytes that undo the screen set-up (alternate screen, cursor, colours).
  void SetReset(std::string_view bytes);
  void Release();

  // Readable while a request is waiting: a wait for keys watches it too.
  int WakeFd() const { return wake_[0]; }
  // The requests noted since the last call (SignalRequest bits).
  unsigned TakeRequests();

  static constexpr std::size_t kSignalCount = 6;

 private:
  static void Handle(int signal);
  static void RestoreTerminalOf(const void* guard);
  void RestoreTerminal() const;
  void Note(unsigned request) const;

  static constexpr std::size_t kResetCapacity = 256;
  struct Reset {
    std::array<char, kResetCapacity> Bytes{};
    std::size_t Length = 0;
  };

  int fd_ = -1;
  termios modes_{};
  // Two buffers, so that a new reset can be prepared while a signal may be
  // reading the current one.
  std::array<Reset, 2> resets_{};
  std::atomic<int> current_{0};
  mutable std::atomic<unsigned> requests_{0};
  std::array<int, 2> wake_{-1, -1};
  std::array<struct sigaction, kSignalCount> previous_{};
  bool engaged_ = false;
};

}  // namespace inkpeek::terminal
