#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace inkpeek::platform {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// Copies the whole of `from` into `to`, with `bytes` in place of what stands at `offset`.
bool CopyPatched(int from, int to, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> chunk(1 << 16);
  std::uint64_t at = 0;
  for (;;) {
    const ssize_t got = ::read(from, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return at >= offset + bytes.size();
    const auto size = static_cast<std::uint64_t>(got);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (offset + i >= at && offset + i < at + size) chunk[offset + i - at] = bytes[i];
    }
    if (!WriteAll(to, chunk.data(), static_cast<std::size_t>(size))) return false;
    at += size;
  }
}

}  // namespace

std::string ReplacementName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return directory + "." + name + ".inkpeek-new";
}

bool ReplaceFileBytes(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  Descriptor original{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat status {};
  if (original.fd < 0 || ::fstat(original.fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const std::string replacement = ReplacementName(path);
  ::unlink(replacement.c_str());  // a copy a killed run left behind
  Descriptor copy{::open(replacement.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
  if (copy.fd < 0) return false;
  const bool written = CopyPatched(original.fd, copy.fd, offset, bytes) &&
                       ::fchmod(copy.fd, status.st_mode & 07777) == 0 && ::fsync(copy.fd) == 0;
  if (!written || ::rename(replacement.c_str(), path.c_str()) != 0) {
    ::unlink(replacement.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::size_t slash = path.rfind('/');
  Descriptor directory{::open(slash == std::string::npos ? "." : path.substr(0, slash + 1).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd >= 0) ::fsync(directory.fd);
  return true;
}

}  // namespace inkpeek::platform
