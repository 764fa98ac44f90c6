#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/whole_transfer.h"

namespace inkpeek::platform {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int Fd = -1;
  Descriptor() = default;
  explicit Descriptor(int descriptor) : Fd(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Reset(-1); }
  void Reset(int descriptor) {
    if (Fd >= 0) ::close(Fd);
    Fd = descriptor;
  }
};

// Copies the whole of `from` into `to`, with `bytes` in place of what stands at `offset`.
bool CopyPatched(int from, int to, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> chunk(1 << 16);
  std::uint64_t at = 0;
  for (;;) {
    const Transferred got = ReadAll(from, chunk);
    if (got.Failed) return false;
    if (got.Bytes == 0) return at >= offset + bytes.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (offset + i >= at && offset + i < at + got.Bytes) chunk[offset + i - at] = bytes[i];
    }
    if (WriteAll(to, std::span(chunk.data(), got.Bytes)).Failed) return false;
    at += got.Bytes;
  }
}

// Takes the lock on `fd`, waiting a little for a writer that holds it: two
// runs that quit together both save, the later one last. True when locked;
// false, with errno as flock left it, otherwise.
bool LockWaiting(int fd) {
  constexpr int kTries = 100;
  const timespec pause{0, 10'000'000};  // 10 ms: about a second in all
  for (int attempt = 0;; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK || attempt == kTries) return false;
    ::nanosleep(&pause, nullptr);
  }
}

// Opens `path` for reading and locks it against other writers, so that no
// two of them ever share the copy's fixed name: one would rename the other's
// half-written copy over the file. The lock belongs to the file, so when
// another writer's rename has put a newer file under the name meanwhile, that
// one is locked instead. A file another writer holds for longer than the wait
// is left to it: false. Where the file system has no locks, the file is
// replaced unlocked.
bool OpenLocked(const std::string& path, Descriptor& file, struct stat& status) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    // A symbolic link under the name would be replaced by a plain file.
    file.Reset(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.Fd < 0) return false;
    const bool locked = LockWaiting(file.Fd);
    if (!locked && errno == EWOULDBLOCK) return false;
    struct stat named {};
    if (::fstat(file.Fd, &status) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    if (!locked || (named.st_dev == status.st_dev && named.st_ino == status.st_ino)) return true;
  }
  return false;
}

// Whether the file could be opened for reading and writing, as a program
// that patches itself in place would open it. Opening it is no test: the
// kernel refuses to open a running program for writing whoever asks. So the
// kernel is asked whether it would allow it, both for the user who started
// the program (the real ids) and for the ids it opens files with (the
// effective ones), which differ only when the program is installed set-user-
// or set-group-ID. The kernel's own answer covers what mode bits alone do
// not: root may write any file, and nobody a read-only or immutable one.
bool MayOpenForReadingAndWriting(int fd) {
  constexpr int kReadWrite = R_OK | W_OK;
  return ::faccessat(fd, "", kReadWrite, AT_EMPTY_PATH) == 0 &&
         ::faccessat(fd, "", kReadWrite, AT_EMPTY_PATH | AT_EACCESS) == 0;
}

// Whether `bytes` stand at `offset` already: writing them in place would
// change nothing, so neither does replacing the file, which keeps its inode
// and every hard link to it.
bool HoldsAlready(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> held(bytes.size());
  if (ReadAll(fd, held, offset).Bytes < held.size()) return false;
  return std::equal(held.begin(), held.end(), bytes.begin());
}

constexpr mode_t kSetIdBits = S_ISUID | S_ISGID;

// Gives the copy the owner, group and mode of the file it replaces, but for
// the set-user- and set-group-ID bits (see TakeOverSetIdBits), and checks that
// they stuck: a user may not give a file away. Owner and group go first,
// because a change of owner clears the set-ID bits.
bool TakeOverOwnerAndMode(int copy, const struct stat& original) {
  const mode_t mode = original.st_mode & 07777 & ~kSetIdBits;
  struct stat now {};
  return ::fchown(copy, original.st_uid, original.st_gid) == 0 && ::fchmod(copy, mode) == 0 &&
         ::fstat(copy, &now) == 0 && now.st_uid == original.st_uid &&
         now.st_gid == original.st_gid && (now.st_mode & 07777) == mode;
}

// The set-ID bits come last, just before the rename, so that a copy left
// behind by a run killed on the way is never a set-ID program. A user may not
// keep a set-group-ID bit for a group of which they are no member, and the
// kernel drops such a bit without a word: it is checked too.
bool TakeOverSetIdBits(int copy, const struct stat& original) {
  if ((original.st_mode & kSetIdBits) == 0) return true;
  struct stat now {};
  return ::fchmod(copy, original.st_mode & 07777) == 0 && ::fstat(copy, &now) == 0 &&
         (now.st_mode & 07777) == (original.st_mode & 07777);
}

bool Later(const timespec& one, const timespec& other) {
  return one.tv_sec != other.tv_sec ? one.tv_sec > other.tv_sec : one.tv_nsec > other.tv_nsec;
}

// The replacement's modification time is the moment its writer asked for it,
// so that a writer that asked earlier but got the lock later sees that its
// bytes are older than the file's and leaves the file be: the later writer
// wins, whichever of two at once reaches the lock first.
bool StampAsked(int copy, const timespec& asked) {
  const timespec times[2] = {{0, UTIME_OMIT}, asked};
  return ::futimens(copy, times) == 0;
}

// A file another writer replaced since `since` with a modification time later
// than `asked` holds the bytes of a writer that asked later than this one.
bool ReplacedByALaterWriter(const struct stat& status, const timespec& since,
                            const timespec& asked) {
  return !Later(since, status.st_ctim) && Later(status.st_mtim, asked);
}

}  // namespace

std::string ReplacementName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return directory + "." + name + ".inkpeek-new";
}

bool ReplaceFileBytes(const std::string& path, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes, const timespec& since) {
  timespec asked{};
  ::clock_gettime(CLOCK_REALTIME, &asked);
  Descriptor original;
  struct stat status {};
  if (!OpenLocked(path, original, status) || !S_ISREG(status.st_mode)) return false;
  if (!MayOpenForReadingAndWriting(original.Fd)) return false;
  if (ReplacedByALaterWriter(status, since, asked)) return false;
  const std::string replacement = ReplacementName(path);
  ::unlink(replacement.c_str());  // a copy a killed run left behind
  if (HoldsAlready(original.Fd, offset, bytes)) return true;
  Descriptor copy{::open(replacement.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
  if (copy.Fd < 0) return false;
  const bool written = TakeOverOwnerAndMode(copy.Fd, status) &&
                       CopyPatched(original.Fd, copy.Fd, offset, bytes) && ::fsync(copy.Fd) == 0 &&
                       StampAsked(copy.Fd, asked) && TakeOverSetIdBits(copy.Fd, status);
  if (!written || ::rename(replacement.c_str(), path.c_str()) != 0) {
    ::unlink(replacement.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::size_t slash = path.rfind('/');
  Descriptor directory{::open(slash == std::string::npos ? "." : path.substr(0, slash + 1).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.Fd >= 0) ::fsync(directory.Fd);
  return true;
}

}  // namespace inkpeek::platform
