/*
 * Runs a command to its end with no terminal. SpawnDetached starts it by posix_spawn in a new
 * session, with standard input from /dev/null and standard output and error both on a pipe's write
 * end. RunDetached closes its own copy of that end straight after spawning, so end-of-file on the
 * pipe comes only once every holder of the write end has closed it. It then reads the pipe until
 * that end-of-file or the deadline, and a run that had to be killed keeps its output but leaves
 * Status empty.
 */
#include "detached_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace inkpeek::testing {
namespace {

using Clock = std::chrono::steady_clock;

// posix_spawn does not search PATH, so argv[0] must be a path; the pointers borrow argv's strings,
// which must outlive the call.
pid_t SpawnDetached(const std::vector<std::string>& argv, int output) {
  std::vector<char*> pointers;
  for (const std::string& word : argv) pointers.push_back(const_cast<char*>(word.c_str()));
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  if (posix_spawn(&pid, pointers[0], &actions, &attributes, pointers.data(), environ) != 0) {
    pid = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

DetachedRun RunDetached(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  DetachedRun run;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
  const pid_t pid = SpawnDetached(argv, pipeEnds[1]);
  ::close(pipeEnds[1]);
  if (pid < 0) {
    ::close(pipeEnds[0]);
    return run;
  }
  const auto deadline = Clock::now() + timeout;
  bool killed = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd ready{pipeEnds[0], POLLIN, 0};
    // Zero from poll is a timeout; a deadline already passed kills at once without polling.
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
      ::kill(pid, SIGKILL);
      killed = true;
      break;
    }
    char chunk[4096];
    const ssize_t got = ::read(pipeEnds[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // every writer has gone: the program has ended
    run.Output.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  // waitpid reaps the child even after a kill, but a killed run leaves Status empty.
  if (::waitpid(pid, &status, 0) == pid && !killed) run.Status = status;
  return run;
}

}  // namespace inkpeek::testing
