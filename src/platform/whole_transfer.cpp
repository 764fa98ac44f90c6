/*
 * Moves a whole buffer through a descriptor with repeated read, pread or write calls. Each call
 * continues from the count already moved, retrying on signal interruption. For writes, a
 * descriptor that is full for now is waited on with poll.
 */
#include "platform/whole_transfer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace inkpeek::platform {
namespace {

// Whether a descriptor that refused a write for now has room again.
bool WaitForRoom(int fd, int waitMs) {
  pollfd ready{fd, POLLOUT, 0};
  // A timeout, an error or a hangup all count as no room, so the write fails.
  return ::poll(&ready, 1, waitMs) > 0 && (ready.revents & (POLLERR | POLLHUP)) == 0;
}

ssize_t ReadSome(int fd, std::span<std::uint8_t> into, std::optional<std::uint64_t> at) {
  if (!at) return ::read(fd, into.data(), into.size());
  // pread leaves the descriptor's own position untouched.
  return ::pread(fd, into.data(), into.size(), static_cast<off_t>(*at));
}

}  // namespace

Transferred WriteAll(int fd, std::span<const std::uint8_t> bytes, int waitMs) {
  Transferred done;
  while (done.Bytes < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done.Bytes, bytes.size() - done.Bytes);
    if (put > 0) {
      done.Bytes += static_cast<std::size_t>(put);
      continue;
    }
    // A write cut short by a signal before moving anything is simply retried.
    if (put < 0 && errno == EINTR) continue;
    // With waitMs 0, poll returns at once, so a full non-blocking descriptor fails unless room is
    // already there.
    if (put < 0 && errno == EAGAIN && WaitForRoom(fd, waitMs)) continue;
    // A write that returns 0 also ends here as a failure, because nothing would make it progress.
    done.Failed = true;
    break;
  }
  return done;
}

Transferred ReadAll(int fd, std::span<std::uint8_t> into, std::optional<std::uint64_t> at) {
  Transferred done;
  while (done.Bytes < into.size()) {
    const ssize_t got =
        ReadSome(fd, into.subspan(done.Bytes), at ? std::optional(*at + done.Bytes) : at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) done.Failed = true;
    // A return of 0 is end of file: the loop stops with Failed left false and Bytes short of the
    // buffer size.
    if (got <= 0) break;
    done.Bytes += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace inkpeek::platform
