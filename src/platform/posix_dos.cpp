#include "platform/posix_dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ending_signals.h"
#include "platform/file_replacement.h"
#include "platform/program_path.h"

namespace inkpeek::platform {
namespace {

// DOS hands out 0 to 4 to its standard devices; files start above them.
constexpr DosHandle kFirstHandle = 5;

std::uint16_t openErrorCode(int error) {
  return error == ENOENT || error == ENOTDIR ? dos_error::kFileNotFound : dos_error::kAccessDenied;
}

int openFlags(Access access) {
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
  return base | O_RDONLY;
}

}  // namespace

PosixDos::PosixDos(std::optional<std::string> word, std::optional<std::string> programPath,
                   std::vector<std::string> printerCommand, int standardInput)
    : word_(std::move(word)),
      programPath_(std::move(programPath)),
      standardInput_(standardInput),
      printer_(std::move(printerCommand)) {
  if (word_ && word_->empty()) word_.reset();
  ::clock_gettime(CLOCK_REALTIME, &started_);
  // A write past the file size limit (the copy of piped input, the saved
  // settings) then fails as any write does, instead of ending the program.
  GuardOwnWorkSignals();
}

PosixDos::~PosixDos() {
  for (int fd : descriptors_) {
    if (fd >= 0) ::close(fd);
  }
}

DosResult<DosHandle> PosixDos::open(const std::string& path, Access access) {
  openFailure_.clear();
  const int fd = ::open(path.c_str(), openFlags(access));
  if (fd < 0) {
    openFailure_ = std::strerror(errno);
    return DosResult<DosHandle>::failure(openErrorCode(errno));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    openFailure_ = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
    ::close(fd);
    return DosResult<DosHandle>::failure(dos_error::kAccessDenied);
  }
  // The viewed file is read from its start to its end once, for the page
  // index: the kernel then reads ahead far enough to keep the disk streaming.
  if (access == Access::kRead) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return handleFor(fd);
}

DosResult<DosHandle> PosixDos::handleFor(int fd) {
  for (std::size_t i = 0; i < descriptors_.size(); ++i) {
    if (descriptors_[i] < 0) {
      descriptors_[i] = fd;
      return DosResult<DosHandle>::success(static_cast<DosHandle>(kFirstHandle + i));
    }
  }
  if (descriptors_.size() >= 0xFFFF - kFirstHandle) {
    ::close(fd);
    return DosResult<DosHandle>::failure(dos_error::kTooManyOpenFiles);
  }
  descriptors_.push_back(fd);
  return DosResult<DosHandle>::success(
      static_cast<DosHandle>(kFirstHandle + descriptors_.size() - 1));
}

int PosixDos::descriptorOf(DosHandle handle) const {
  if (handle < kFirstHandle) return -1;
  const std::size_t index = handle - kFirstHandle;
  return index < descriptors_.size() ? descriptors_[index] : -1;
}

DosResult<bool> PosixDos::close(DosHandle handle) {
  const int fd = descriptorOf(handle);
  if (fd < 0) return DosResult<bool>::failure(dos_error::kInvalidHandle);
  descriptors_[handle - kFirstHandle] = -1;
  return ::close(fd) == 0 ? DosResult<bool>::success(true)
                          : DosResult<bool>::failure(dos_error::kInvalidHandle);
}

DosResult<std::size_t> PosixDos::read(DosHandle handle, std::span<std::uint8_t> into) {
  const int fd = descriptorOf(handle);
  if (fd < 0) return DosResult<std::size_t>::failure(dos_error::kInvalidHandle);
  // DOS returns fewer bytes than asked only at the end of the file.
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t got = ::read(fd, into.data() + done, into.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (done > 0) break;
      return DosResult<std::size_t>::failure(dos_error::kReadFault);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return DosResult<std::size_t>::success(done);
}

DosResult<std::size_t> PosixDos::write(DosHandle handle, std::span<const std::uint8_t> bytes) {
  if (handle == kPrinter) {
    if (printer_.write(bytes)) return DosResult<std::size_t>::success(bytes.size());
    return DosResult<std::size_t>::failure(printer_.started() ? dos_error::kWriteFault
                                                              : dos_error::kNotReady);
  }
  const int fd = descriptorOf(handle);
  if (fd < 0) return DosResult<std::size_t>::failure(dos_error::kInvalidHandle);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return DosResult<std::size_t>::failure(dos_error::kWriteFault);
    done += static_cast<std::size_t>(put);
  }
  return DosResult<std::size_t>::success(done);
}

DosResult<FileOffset> PosixDos::seek(DosHandle handle, SeekFrom from, std::int64_t offset) {
  const int fd = descriptorOf(handle);
  if (fd < 0) return DosResult<FileOffset>::failure(dos_error::kInvalidHandle);
  const int whence = from == SeekFrom::kStart     ? SEEK_SET
                     : from == SeekFrom::kCurrent ? SEEK_CUR
                                                  : SEEK_END;
  const off_t position = ::lseek(fd, static_cast<off_t>(offset), whence);
  if (position < 0) return DosResult<FileOffset>::failure(dos_error::kSeekError);
  return DosResult<FileOffset>::success(static_cast<FileOffset>(position));
}

bool PosixDos::scanView(DosHandle handle, FileOffset offset, std::size_t length, ViewScan scan,
                        void* context) {
  const int fd = descriptorOf(handle);
  return fd >= 0 && ScanFileView(fd, offset, length, scan, context);
}

bool PosixDos::scanViewInTwo(DosHandle handle, FileOffset offset, std::size_t length, ViewScan scan,
                             ViewScan beside, void* context) {
  const int fd = descriptorOf(handle);
  return fd >= 0 && ScanFileViewInTwo(fd, offset, length, scan, beside, context);
}

bool PosixDos::replaceFileBytes(const std::string& path, FileOffset offset,
                                std::span<const std::uint8_t> bytes) {
  return ReplaceFileBytes(path, offset, bytes, started_);
}

std::optional<std::string> PosixDos::programPath() const {
  return programPath_ ? ResolvedPath(*programPath_) : ProgramFilePath();
}

}  // namespace inkpeek::platform
