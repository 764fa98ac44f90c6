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
#include "platform/whole_transfer.h"

namespace inkpeek::platform {
namespace {

constexpr std::size_t kInputPiece = 64 * 1024;

// An unnamed file in `directory`: O_TMPFILE where the file system has it,
// else a named one unlinked at once. Either is gone when its last
// descriptor closes, so also when the program is killed.
int UnnamedFileIn(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = directory + "/inkpeek-input-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

}  // namespace

bool PosixDos::HasStandardInput() const {
  return standardInput_ >= 0 && ::fcntl(standardInput_, F_GETFD) != -1 &&
         ::isatty(standardInput_) == 0;
}

DosResult<DosHandle> PosixDos::CreateInputCopy() {
  const char* tmpdir = std::getenv("TMPDIR");
  int fd = tmpdir != nullptr && *tmpdir != '\0' ? UnnamedFileIn(tmpdir) : -1;
  if (fd < 0) fd = UnnamedFileIn("/tmp");
  if (fd < 0) return DosResult<DosHandle>::Failure(dos_error::kAccessDenied);
  return HandleFor(fd);
}

InputStep PosixDos::CopyInput(DosHandle copy, int waitMs) {
  const int fd = DescriptorOf(copy);
  if (fd < 0 || standardInput_ < 0) return {InputStep::Outcome::kFailed, 0};
  pollfd input{standardInput_, POLLIN, 0};
  const int ready = ::poll(&input, 1, waitMs);
  if (ready == 0 || (ready < 0 && errno == EINTR)) return {};
  if (ready < 0) return {InputStep::Outcome::kFailed, 0};
  inputBuffer_.resize(kInputPiece);
  const ssize_t got = ::read(standardInput_, inputBuffer_.data(), inputBuffer_.size());
  if (got < 0) {
    if (errno == EINTR || errno == EAGAIN) return {};
    return {InputStep::Outcome::kFailed, 0};
  }
  if (got == 0) return {InputStep::Outcome::kEnded, 0};
  const Transferred put =
      WriteAll(fd, std::span(inputBuffer_.data(), static_cast<std::size_t>(got)));
  return {put.Failed ? InputStep::Outcome::kFailed : InputStep::Outcome::kCopying, put.Bytes};
}

void PosixDos::CloseInput() {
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
