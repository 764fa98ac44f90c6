#include "platform/spooler_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ending_signals.h"
#include "platform/whole_transfer.h"

extern char** environ;

namespace inkpeek::platform {
namespace {

// A spooler that stops reading for this long counts as a failed write, so
// printing can never hang the viewer.
constexpr int kWriteTimeoutMs = 10'000;
constexpr int kFinishWaitMs = 5'000;
constexpr int kPipeBytes = 1 << 20;

void SleepMilliseconds(long ms) {
  timespec pause{0, ms * 1'000'000L};
  nanosleep(&pause, nullptr);
}

}  // namespace

SpoolerPrinter::SpoolerPrinter(std::vector<std::string> command) : command_(std::move(command)) {}

SpoolerPrinter::~SpoolerPrinter() {
  Finish();
}

bool SpoolerPrinter::Start() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  // A spooler that has gone makes a write fail with EPIPE; a SIGPIPE sent from
  // outside still ends the program.
  GuardOwnWorkSignals();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // The spooler's chatter ("request id is ...") and errors must never reach the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (auto& word : command_) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (spawned != 0) {
    pid_ = -1;
    ::close(ends[1]);
    return false;
  }
  pipe_ = ends[1];
  ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
  // A roomy pipe lets the spooler take a large file in long reads, instead of
  // the two sides waking each other for every 64 KiB.
  ::fcntl(pipe_, F_SETPIPE_SZ, kPipeBytes);
  return true;
}

DosResult<std::size_t> SpoolerPrinter::Write(std::span<const std::uint8_t> bytes) {
  if (!failed_ && pipe_ < 0 && !Start()) failed_ = true;
  if (!failed_ && WriteAll(pipe_, bytes, kWriteTimeoutMs).Failed) failed_ = true;
  if (!failed_) return DosResult<std::size_t>::Success(bytes.size());
  // A spooler that could not be started was never ready; one that was took part of the job.
  return DosResult<std::size_t>::Failure(Started() ? dos_error::kWriteFault : dos_error::kNotReady);
}

void SpoolerPrinter::Finish() {
  if (pipe_ >= 0) {
    ::close(pipe_);
    pipe_ = -1;
  }
  if (pid_ <= 0) return;
  for (int waited = 0; waited < kFinishWaitMs; waited += 10) {
    if (::waitpid(pid_, nullptr, WNOHANG) != 0) {
      pid_ = -1;
      return;
    }
    SleepMilliseconds(10);
  }
  pid_ = -1;  // a spooler that will not finish is left to finish on its own
}

}  // namespace inkpeek::platform
