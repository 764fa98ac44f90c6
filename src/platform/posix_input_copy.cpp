// Text piped into the viewer: standard input is copied into an unnamed
// temporary file, which is then viewed like any file. A pipe cannot be read
// twice or seeked, and the viewer reads its file many times over.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/posix_dos.h"

namespace inkpeek::platform {
namespace {

constexpr std::size_t kInputPiece = 64 * 1024;

// An unnamed file in `directory`: O_TMPFILE where the file system has it,
// else a named one unlinked at once. Either is gone when its last
// descriptor closes, so also when the program is killed.
int unnamedFileIn(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = directory + "/inkpeek-input-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

// Writes all of `bytes`; the number written before a failure otherwise.
std::size_t writeAll(int fd, const std::uint8_t* bytes, std::size_t count, bool& failed) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failed = true;
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  return done;
}

}  // namespace

bool PosixDos::hasStandardInput() const {
  return standardInput_ >= 0 && ::fcntl(standardInput_, F_GETFD) != -1 &&
         ::isatty(standardInput_) == 0;
}

DosResult<DosHandle> PosixDos::createInputCopy() {
  const char* tmpdir = std::getenv("TMPDIR");
  int fd = tmpdir != nullptr && *tmpdir != '\0' ? unnamedFileIn(tmpdir) : -1;
  if (fd < 0) fd = unnamedFileIn("/tmp");
  if (fd < 0) return DosResult<DosHandle>::failure(dos_error::kAccessDenied);
  return handleFor(fd);
}

InputStep PosixDos::copyInput(DosHandle copy, int waitMs) {
  const int fd = descriptorOf(copy);
  if (fd < 0 || standardInput_ < 0) return {InputStep::State::kFailed, 0};
  pollfd input{standardInput_, POLLIN, 0};
  const int ready = ::poll(&input, 1, waitMs);
  if (ready == 0 || (ready < 0 && errno == EINTR)) return {};
  if (ready < 0) return {InputStep::State::kFailed, 0};
  inputBuffer_.resize(kInputPiece);
  const ssize_t got = ::read(standardInput_, inputBuffer_.data(), inputBuffer_.size());
  if (got < 0) {
    if (errno == EINTR || errno == EAGAIN) return {};
    return {InputStep::State::kFailed, 0};
  }
  if (got == 0) return {InputStep::State::kEnded, 0};
  bool failed = false;
  const std::size_t written =
      writeAll(fd, inputBuffer_.data(), static_cast<std::size_t>(got), failed);
  return {failed ? InputStep::State::kFailed : InputStep::State::kCopying, written};
}

void PosixDos::closeInput() {
  if (standardInput_ < 0) return;
  // /dev/null in its place keeps the descriptor's number from being reused.
  const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, standardInput_);
    ::close(null);
  } else {
    ::close(standardInput_);
  }
  standardInput_ = -1;
  inputBuffer_.clear();
  inputBuffer_.shrink_to_fit();
}

}  // namespace inkpeek::platform
