#include "terminal/signal_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ending_signals.h"
#include "terminal/tty_write.h"

namespace inkpeek::terminal {
namespace {

constexpr std::array<int, SignalGuard::kSignalCount> kSignals = {SIGTERM, SIGHUP,   SIGTSTP,
                                                                 SIGCONT, SIGWINCH, SIGINT};
// SIGTERM and SIGHUP: left alone when ignored (nohup).
constexpr std::size_t kIgnorableSignals = 2;
// The first five only note a request.
constexpr std::size_t kNotingSignals = 5;
constexpr std::array<unsigned, kNotingSignals> kRequests = {kQuitRequest, kQuitRequest,
                                                            kSuspendRequest, kContinued, kResized};

// A signal handler gets no argument to find its object by: the engaged guard
// is the one piece of process-wide state here, and there is only one tty.
std::atomic<const SignalGuard*> engagedGuard{nullptr};

std::size_t IndexOf(int signal) {
  return static_cast<std::size_t>(std::find(kSignals.begin(), kSignals.end(), signal) -
                                  kSignals.begin());
}

}  // namespace

SignalGuard::SignalGuard() {
  if (pipe2(wake_.data(), O_CLOEXEC | O_NONBLOCK) != 0) wake_ = {-1, -1};
}

SignalGuard::~SignalGuard() {
  Release();
  for (const int fd : wake_) {
    if (fd >= 0) ::close(fd);
  }
}

void SignalGuard::Engage(int fd, const termios& modes) {
  if (engaged_) return;
  fd_ = fd;
  modes_ = modes;
  engagedGuard.store(this);
  struct sigaction action {};
  action.sa_handler = &SignalGuard::Handle;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
  // Restarted, so that a signal never cuts a write to the terminal short; the
  // wait for keys (poll, never restarted) still returns, and the wake pipe
  // covers a signal that comes just before it.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    if (i < kIgnorableSignals && previous_[i].sa_handler == SIG_IGN) continue;
    sigaction(kSignals[i], &action, nullptr);
  }
  platform::GuardEndingSignals();
  platform::SetLastWords(&SignalGuard::RestoreTerminalOf, this);
  engaged_ = true;
}

void SignalGuard::SetReset(std::string_view bytes) {
  const int next = 1 - current_.load();
  Reset& reset = resets_[static_cast<std::size_t>(next)];
  reset.Length = std::min(bytes.size(), reset.Bytes.size());
  std::copy_n(bytes.begin(), reset.Length, reset.Bytes.begin());
  current_.store(next);
}

void SignalGuard::Release() {
  if (!engaged_) return;
  platform::SetLastWords(nullptr, nullptr);
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  engagedGuard.store(nullptr);
  engaged_ = false;
}

unsigned SignalGuard::TakeRequests() {
  char drained[64];
  while (wake_[0] >= 0 && ::read(wake_[0], drained, sizeof drained) > 0) {
  }
  return requests_.exchange(0);
}

void SignalGuard::Note(unsigned request) const {
  requests_.fetch_or(request);
  const char wake = 1;
  if (wake_[1] >= 0) {
    // A full pipe already wakes the wait: a failed write loses nothing.
    const ssize_t written = ::write(wake_[1], &wake, 1);
    static_cast<void>(written);
  }
}

void SignalGuard::RestoreTerminal() const {
  const Reset& reset = resets_[static_cast<std::size_t>(current_.load())];
  WriteAll(fd_, std::string_view(reset.Bytes.data(), reset.Length));
  tcsetattr(fd_, TCSANOW, &modes_);
}

void SignalGuard::RestoreTerminalOf(const void* guard) {
  static_cast<const SignalGuard*>(guard)->RestoreTerminal();
}

// Every other signal that ends the program goes through the one handler of
// ending_signals.h, which restores the terminal through restoreTerminalOf.
void SignalGuard::Handle(int signal) {
  const int savedErrno = errno;
  const SignalGuard* guard = engagedGuard.load();
  const std::size_t index = IndexOf(signal);
  if (index < kNotingSignals) {
    if (guard != nullptr) guard->Note(kRequests[index]);
    errno = savedErrno;
    return;
  }
  // SIGINT from outside: Ctrl+C itself arrives as a key.
  if (guard != nullptr) guard->RestoreTerminal();
  _exit(0);
}

}  // namespace inkpeek::terminal
