#include "platform/file_view.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace inkpeek::platform {
namespace {

// A signal handler reaches no object, so these two are the process's own:
// where the scan running on this thread goes back to when its view fails,
// and the SIGBUS handler that was installed before ours.
thread_local sigjmp_buf* tScanExit = nullptr;
struct sigaction gPreviousBusHandler {};

void OnBusError(int signal, siginfo_t* info, void* /*context*/) {
  if (tScanExit != nullptr) siglongjmp(*tScanExit, 1);
  // Not a view's: put the previous handler back and let it take the signal.
  // A fault comes back as soon as the instruction runs again; a signal sent
  // by another process is sent again.
  sigaction(signal, &gPreviousBusHandler, nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

// Installed at each view rather than once, so that it stays in front of a
// handler installed after it (the terminal's, which restores the screen).
void EnsureBusHandler() {
  struct sigaction current {};
  sigaction(SIGBUS, nullptr, &current);
  if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == OnBusError) return;
  gPreviousBusHandler = current;
  struct sigaction ours {};
  ours.sa_sigaction = OnBusError;
  ours.sa_flags = SA_SIGINFO;
  sigemptyset(&ours.sa_mask);
  sigaction(SIGBUS, &ours, nullptr);
}

bool ScanGuarded(std::span<const std::uint8_t> bytes, ViewScan scan, void* context) {
  sigjmp_buf scanExit;
  if (sigsetjmp(scanExit, 1) != 0) {
    tScanExit = nullptr;
    return false;
  }
  tScanExit = &scanExit;
  scan(bytes, context);
  tScanExit = nullptr;
  return true;
}

}  // namespace

bool ScanFileView(int fd, std::uint64_t offset, std::size_t length, ViewScan scan, void* context) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size <= 0) return false;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (offset >= size) return false;
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset));
  // A file not in the page cache would come in by page faults, each a small
  // read of its own: ask for this window and the next at once, so that the
  // disk streams while this one is scanned.
  ::posix_fadvise(fd, static_cast<off_t>(offset), static_cast<off_t>(2 * length),
                  POSIX_FADV_WILLNEED);
  const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  const std::uint64_t start = offset - offset % page;
  const std::size_t mapped = length + static_cast<std::size_t>(offset - start);
  void* view = ::mmap(nullptr, mapped, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(start));
  if (view == MAP_FAILED) return false;
  // Scanned from its start to its end: read ahead and drop behind.
  ::madvise(view, mapped, MADV_SEQUENTIAL);
  EnsureBusHandler();
  const bool whole = ScanGuarded(
      {static_cast<const std::uint8_t*>(view) + (offset - start), length}, scan, context);
  ::munmap(view, mapped);
  return whole;
}

}  // namespace inkpeek::platform
