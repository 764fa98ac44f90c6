/*
 * Runs the DOS file services on POSIX descriptors. Open accepts only regular files and records why
 * an open failed. HandleFor stores each descriptor in a vector slot, and the handle is that slot's
 * index plus kFirstHandle. Every later call turns the handle back into a descriptor through
 * DescriptorOf and fails with kInvalidHandle when the handle is unknown. Window scans go to
 * file_window. Whole-file replacement goes to file_replacement and is given the moment this object
 * was built.
 */
#include "platform/posix_dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ending_signals.h"
#include "platform/file_replacement.h"
#include "platform/program_path.h"
#include "platform/whole_transfer.h"

namespace inkpeek::platform {
namespace {

// DOS hands out 0 to 4 to its standard devices; files start above them.
constexpr DosHandle kFirstHandle = 5;

// A missing path, or a path whose parent part is not a directory, is reported as file-not-found.
// Every other errno is reported as access-denied.
std::uint16_t OpenErrorCode(int error) {
  return error == ENOENT || error == ENOTDIR ? dos_error::kFileNotFound : dos_error::kAccessDenied;
}

int OpenFlags(Access access) {
  // O_NONBLOCK keeps a FIFO or device from blocking the open; only regular
  // files are accepted afterwards.
  const int base = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  switch (access) {
    case Access::kRead:
      return base | O_RDONLY;
    case Access::kWrite:
      return base | O_WRONLY;
    case Access::kReadWrite:
      return base | O_RDWR;
  }
  // Reached only by a value outside the three enumerators, which then opens read-only.
  return base | O_RDONLY;
}

}  // namespace

PosixDos::PosixDos(std::optional<std::string> word, std::optional<std::string> programPath,
                   std::vector<std::string> printerCommand, int standardInput)
    : word_(std::move(word)),
      programPath_(std::move(programPath)),
      standardInput_(standardInput),
      printer_(std::move(printerCommand)) {
  // An empty first argument counts as no argument at all.
  if (word_ && word_->empty()) word_.reset();
  ::clock_gettime(CLOCK_REALTIME, &started_);
  // A write past the file size limit (the copy of piped input, the saved
  // settings) then fails as any write does, instead of ending the program.
  GuardOwnWorkSignals();
}

// Freed slots hold -1 and are skipped, so each descriptor still held is closed once.
PosixDos::~PosixDos() {
  for (int fd : descriptors_) {
    if (fd >= 0) ::close(fd);
  }
}

DosResult<DosHandle> PosixDos::Open(const std::string& path, Access access) {
  // Cleared first, so OpenFailureReason describes only this call.
  openFailure_.clear();
  const int fd = ::open(path.c_str(), OpenFlags(access));
  if (fd < 0) {
    openFailure_ = std::strerror(errno);
    return DosResult<DosHandle>::Failure(OpenErrorCode(errno));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    // When fstat itself fails, `status` stays zeroed, so S_ISDIR is false and the reason given is
    // "Not a regular file".
    openFailure_ = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
    ::close(fd);
    return DosResult<DosHandle>::Failure(dos_error::kAccessDenied);
  }
  // The viewed file is read from its start to its end once, for the page
  // index: the kernel then reads ahead far enough to keep the disk streaming.
  if (access == Access::kRead) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  // HandleFor takes over the descriptor and closes it when no handle is left.
  return HandleFor(fd);
}

DosResult<DosHandle> PosixDos::HandleFor(int fd) {
  // The lowest free slot is reused. For example, with slots {3, -1, 7} a new descriptor goes to
  // slot 1 and gets handle 6.
  for (std::size_t i = 0; i < descriptors_.size(); ++i) {
    if (descriptors_[i] < 0) {
      descriptors_[i] = fd;
      return DosResult<DosHandle>::Success(static_cast<DosHandle>(kFirstHandle + i));
    }
  }
  // At most 65530 slots are kept, so the largest handle given out is 65534.
  if (descriptors_.size() >= 0xFFFF - kFirstHandle) {
    ::close(fd);
    return DosResult<DosHandle>::Failure(dos_error::kTooManyOpenFiles);
  }
  descriptors_.push_back(fd);
  return DosResult<DosHandle>::Success(
      static_cast<DosHandle>(kFirstHandle + descriptors_.size() - 1));
}

int PosixDos::DescriptorOf(DosHandle handle) const {
  // Handles 0 to 4, handles past the vector and freed slots all come back as -1.
  if (handle < kFirstHandle) return -1;
  const std::size_t index = handle - kFirstHandle;
  return index < descriptors_.size() ? descriptors_[index] : -1;
}

DosResult<bool> PosixDos::Close(DosHandle handle) {
  const int fd = DescriptorOf(handle);
  if (fd < 0) return DosResult<bool>::Failure(dos_error::kInvalidHandle);
  // The slot is freed before close, so the handle is invalid afterwards even when close fails.
  descriptors_[handle - kFirstHandle] = -1;
  return ::close(fd) == 0 ? DosResult<bool>::Success(true)
                          : DosResult<bool>::Failure(dos_error::kInvalidHandle);
}

DosResult<std::size_t> PosixDos::Read(DosHandle handle, std::span<std::uint8_t> into) {
  const int fd = DescriptorOf(handle);
  if (fd < 0) return DosResult<std::size_t>::Failure(dos_error::kInvalidHandle);
  // DOS returns fewer bytes than asked only at the end of the file.
  const Transferred got = ReadAll(fd, into);
  // A failure after some bytes arrived is reported as a short read of those bytes. Only a failure
  // with nothing read becomes a read fault.
  if (got.Failed && got.Bytes == 0) return DosResult<std::size_t>::Failure(dos_error::kReadFault);
  return DosResult<std::size_t>::Success(got.Bytes);
}

DosResult<std::size_t> PosixDos::Write(DosHandle handle, std::span<const std::uint8_t> bytes) {
  const int fd = DescriptorOf(handle);
  if (fd < 0) return DosResult<std::size_t>::Failure(dos_error::kInvalidHandle);
  const Transferred put = WriteAll(fd, bytes);
  // Unlike Read, a failure is a fault even when part of the bytes was written.
  if (put.Failed) return DosResult<std::size_t>::Failure(dos_error::kWriteFault);
  return DosResult<std::size_t>::Success(put.Bytes);
}

DosResult<FileOffset> PosixDos::Seek(DosHandle handle, SeekFrom from, std::int64_t offset) {
  const int fd = DescriptorOf(handle);
  if (fd < 0) return DosResult<FileOffset>::Failure(dos_error::kInvalidHandle);
  // Any value other than kStart or kCurrent seeks from the end.
  const int whence = from == SeekFrom::kStart     ? SEEK_SET
                     : from == SeekFrom::kCurrent ? SEEK_CUR
                                                  : SEEK_END;
  const off_t position = ::lseek(fd, static_cast<off_t>(offset), whence);
  if (position < 0) return DosResult<FileOffset>::Failure(dos_error::kSeekError);
  return DosResult<FileOffset>::Success(static_cast<FileOffset>(position));
}

bool PosixDos::ScanWindow(DosHandle handle, FileOffset offset, std::size_t length, WindowScan scan,
                          void* context) {
  const int fd = DescriptorOf(handle);
  // An unknown handle gives false, which the caller treats the same as no mapped window and reads
  // instead.
  return fd >= 0 && ScanFileWindow(fd, offset.Value(), length, scan, context);
}

bool PosixDos::ScanWindowInTwo(DosHandle handle, FileOffset offset, std::size_t length,
                               WindowScan scan, WindowScan beside, void* context) {
  const int fd = DescriptorOf(handle);
  return fd >= 0 && ScanFileWindowInTwo(fd, offset.Value(), length, scan, beside, context);
}

bool PosixDos::ReplaceFileBytes(const std::string& path, FileOffset offset,
                                std::span<const std::uint8_t> bytes) {
  // `started_` is the construction time, so a file another writer replaced since then with a later
  // timestamp is left as it is.
  return platform::ReplaceFileBytes(path, offset.Value(), bytes, started_);
}

std::optional<std::string> PosixDos::ProgramPath() const {
  return programPath_ ? ResolvedPath(*programPath_) : ProgramFilePath();
}

}  // namespace inkpeek::platform
