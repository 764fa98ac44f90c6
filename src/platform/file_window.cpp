#include "platform/file_window.h"

#include <fcntl.h>
#include <setjmp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ending_signals.h"
#include "platform/work_beside.h"

namespace inkpeek::platform {
namespace {

bool ScanGuarded(std::span<const std::uint8_t> bytes, WindowScan scan, void* context) {
  sigjmp_buf scanExit;
  if (sigsetjmp(scanExit, 1) != 0) {
    SetBusFaultEscape(nullptr);
    return false;
  }
  SetBusFaultEscape(&scanExit);
  scan(bytes, context);
  SetBusFaultEscape(nullptr);
  return true;
}

// Whether the page cache holds the byte at `offset`: a read that may not wait
// for the disk says so.
bool InPageCache(int fd, std::uint64_t offset) {
  std::uint8_t byte = 0;
  iovec into{&byte, 1};
  return ::preadv2(fd, &into, 1, static_cast<off_t>(offset), RWF_NOWAIT) == 1;
}

// A file not in the page cache would come in by page faults, each a small
// read of its own: ask for this window and the next at once, so that the disk
// streams while this one is scanned. Asking costs a walk over the cache's
// pages even when all are there, a third as long as the scan itself, so a file
// whose bytes at both ends of the range are in the cache is taken to be there.
void AskForWindows(int fd, std::uint64_t offset, std::uint64_t length) {
  if (InPageCache(fd, offset) && InPageCache(fd, offset + length - 1)) return;
  ::posix_fadvise(fd, static_cast<off_t>(offset), static_cast<off_t>(length), POSIX_FADV_WILLNEED);
}

// The window [offset, offset + length) of the file, cut at its end and mapped
// read-only for as long as the object lives.
class MappedWindow {
 public:
  MappedWindow(int fd, std::uint64_t offset, std::size_t length) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size <= 0) return;
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (offset >= size) return;
    length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset));
    AskForWindows(fd, offset, std::min<std::uint64_t>(2 * length, size - offset));
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t start = offset - offset % page;
    mapped_ = length + static_cast<std::size_t>(offset - start);
    mapping_ = ::mmap(nullptr, mapped_, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(start));
    if (mapping_ == MAP_FAILED) return;
    // Scanned from its start to its end: read ahead and drop behind.
    ::madvise(mapping_, mapped_, MADV_SEQUENTIAL);
    bytes_ = {static_cast<const std::uint8_t*>(mapping_) + (offset - start), length};
  }
  ~MappedWindow() {
    if (mapping_ != MAP_FAILED) ::munmap(mapping_, mapped_);
  }
  MappedWindow(const MappedWindow&) = delete;
  MappedWindow& operator=(const MappedWindow&) = delete;

  // Empty when the window could not be mapped or lies past the end.
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

 private:
  void* mapping_ = MAP_FAILED;
  std::size_t mapped_ = 0;
  std::span<const std::uint8_t> bytes_;
};

// Maps the window and runs the scan over it under the guard. Each scan maps
// the window for itself, so that two on different threads set up and drop
// their pages side by side; each touches only the pages it reads.
bool MapAndScan(int fd, std::uint64_t offset, std::size_t length, WindowScan scan, void* context) {
  const MappedWindow window(fd, offset, length);
  return !window.Bytes().empty() && ScanGuarded(window.Bytes(), scan, context);
}

}  // namespace

bool ScanFileWindow(int fd, std::uint64_t offset, std::size_t length, WindowScan scan,
                    void* context) {
  GuardOwnWorkSignals();
  return MapAndScan(fd, offset, length, scan, context);
}

bool ScanFileWindowInTwo(int fd, std::uint64_t offset, std::size_t length, WindowScan scan,
                         WindowScan beside, void* context) {
  GuardOwnWorkSignals();
  bool besideWhole = false;
  WorkBeside work([&] { besideWhole = MapAndScan(fd, offset, length, beside, context); });
  const bool whole = MapAndScan(fd, offset, length, scan, context);
  work.Finish();
  return whole && besideWhole;
}

}  // namespace inkpeek::platform
