#include "platform/ending_signals.h"

#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace inkpeek::platform {
namespace {

// The signals with a default action that ends the process; SIGKILL and SIGSTOP
// cannot be caught, SIGINT, SIGTERM and SIGHUP are the terminal's.
constexpr std::array kNamedSignals = {
    SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,
    SIGALRM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

bool IsFault(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
}

// A signal handler reaches no object: what it needs is the process's own.
// Each piece is set before the handler can read it, or read atomically.
struct Installed {
  // The actions the signals had before, by signal number.
  std::array<struct sigaction, NSIG> Before{};
  // Which signals the handler has taken over (under the installing lock).
  std::array<bool, NSIG> Taken{};
  std::atomic<LastWords> Words{nullptr};
  std::atomic<const void*> Context{nullptr};
  std::atomic<bool> Said{false};
};

Installed& State() {
  static Installed state;
  return state;
}

thread_local sigjmp_buf* tBusEscape = nullptr;

// The kernel raised it for something this thread did: a fault, not a kill.
bool RaisedByAFault(const siginfo_t* info) {
  return info != nullptr && info->si_code > 0;
}

// SIGXFSZ and SIGPIPE that a write of this process raised carry its own id,
// as the kernel sends them on the writer's behalf; from outside, another's.
bool RaisedByOwnWrite(int signal, const siginfo_t* info) {
  return (signal == SIGXFSZ || signal == SIGPIPE) && info != nullptr && info->si_code == SI_USER &&
         info->si_pid == ::getpid();
}

void SayLastWordsOnce() {
  Installed& state = State();
  if (state.Said.exchange(true)) return;
  const LastWords words = state.Words.load();
  if (words != nullptr) words(state.Context.load());
}

// Every signal but `signal` blocked, so that no other one that is pending
// ends the process first.
sigset_t AllBut(int signal) {
  sigset_t others;
  sigfillset(&others);
  sigdelset(&others, signal);
  return others;
}

// Ends the process by `signal`. A fault comes back as soon as the faulting
// instruction runs again, once the handler returns with the mask in
// `context`, under the action it had before ours (the default, or a
// sanitizer's); a sent signal is sent again under the default action.
void EndBy(int signal, const siginfo_t* info, void* context) {
  const bool fault = IsFault(signal) && RaisedByAFault(info) && context != nullptr;
  struct sigaction action {};
  if (fault) {
    action = State().Before[static_cast<std::size_t>(signal)];
  } else {
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
  }
  sigaction(signal, &action, nullptr);
  const sigset_t others = AllBut(signal);
  if (fault) {
    static_cast<ucontext_t*>(context)->uc_sigmask = others;
  } else {
    pthread_sigmask(SIG_SETMASK, &others, nullptr);
    raise(signal);
  }
}

void OnEndingSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  if (signal == SIGBUS && RaisedByAFault(info) && tBusEscape != nullptr) {
    siglongjmp(*tBusEscape, 1);
  }
  if (!RaisedByOwnWrite(signal, info)) {
    SayLastWordsOnce();
    EndBy(signal, info, context);
  }
  errno = savedErrno;
}

std::vector<int> EndingSignals() {
  std::vector<int> signals(kNamedSignals.begin(), kNamedSignals.end());
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

// An exit that skips the program's own ending (a library that gives up with
// exit()) still leaves the terminal as it found it.
void SayLastWordsAtExit() {
  SayLastWordsOnce();
}

// Takes over each of `signals` not taken over yet.
void Install(const std::vector<int>& signals) {
  static std::mutex installing;
  const std::lock_guard<std::mutex> lock(installing);
  static bool exitHooked = false;
  if (!exitHooked) exitHooked = std::atexit(SayLastWordsAtExit) == 0;
  const std::vector<int> every = EndingSignals();
  struct sigaction ours {};
  ours.sa_sigaction = OnEndingSignal;
  // Restarted, so that a passed-over signal never cuts a write short; every
  // other ending signal waits while one is being handled.
  ours.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&ours.sa_mask);
  for (const int signal : every) sigaddset(&ours.sa_mask, signal);
  Installed& state = State();
  for (const int signal : signals) {
    if (state.Taken[static_cast<std::size_t>(signal)]) continue;
    state.Taken[static_cast<std::size_t>(signal)] = true;
    struct sigaction& before = state.Before[static_cast<std::size_t>(signal)];
    if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &ours, nullptr);
  }
}

}  // namespace

void GuardEndingSignals() {
  Install(EndingSignals());
}

void GuardOwnWorkSignals() {
  Install({SIGBUS, SIGXFSZ, SIGPIPE});
}

void SetLastWords(LastWords words, const void* context) {
  Installed& state = State();
  state.Words.store(nullptr);
  state.Context.store(context);
  state.Words.store(words);
}

void SetBusFaultEscape(sigjmp_buf* escape) {
  tBusEscape = escape;
}

}  // namespace inkpeek::platform
