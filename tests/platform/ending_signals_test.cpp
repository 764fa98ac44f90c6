// The one handler of the signals that end the program: the last words are
// said once and the program ends by the signal itself, and a write of the
// program's own past the file size limit fails instead of ending it.

#include "platform/ending_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "support/fixture_files.h"

namespace inkpeek::platform {
namespace {

void SayRestored(const void* /*context*/) {
  const char words[] = "restored\n";
  const ssize_t written = ::write(STDERR_FILENO, words, sizeof words - 1);
  static_cast<void>(written);
}

// Sent from outside, as a SIGPIPE or SIGXFSZ the program's own write raised
// looks sent by the program itself.
void SendFromOutside(int signal) {
  const pid_t target = ::getpid();
  const pid_t sender = ::fork();
  if (sender == 0) {
    ::kill(target, signal);
    ::_exit(0);
  }
}

void EndBy(int signal) {
  GuardEndingSignals();
  SetLastWords(SayRestored, nullptr);
  SendFromOutside(signal);
  for (;;) ::pause();
}

TEST(EndingSignalsDeathTest, LastWordsOnceThenTheSignalEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal : {SIGBUS, SIGSEGV, SIGUSR1, SIGXCPU, SIGPIPE, SIGXFSZ, SIGRTMIN + 1}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(EndBy(signal), ::testing::KilledBySignal(signal), "^restored\n$");
  }
}

TEST(EndingSignalsTest, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  GuardEndingSignals();
  testing::TempDir dir;
  const int fd = ::open(dir.Write("f", "").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit tight = before;
  tight.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  const std::string bytes(8192, 'x');
  const ssize_t first = ::write(fd, bytes.data(), bytes.size());
  const ssize_t second = ::write(fd, bytes.data(), bytes.size());
  const int error = errno;
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::close(fd);
  EXPECT_EQ(first, 4096);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(error, EFBIG);
}

TEST(EndingSignalsTest, AWriteIntoAPipeNobodyReadsFailsAndTheProgramGoesOn) {
  GuardEndingSignals();
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  const ssize_t written = ::write(ends[1], "x", 1);
  const int error = errno;
  ::close(ends[1]);
  EXPECT_EQ(written, -1);
  EXPECT_EQ(error, EPIPE);
}

}  // namespace
}  // namespace inkpeek::platform
