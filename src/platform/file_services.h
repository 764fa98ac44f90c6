#pragma once
// The DOS file services: files by handle with 64-bit offsets, and the mapped
// windows through which a large file's bytes are scanned where they lie.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos.h"
#include "platform/file_window.h"

namespace inkpeek::platform {

class FileServices {
 public:
  virtual ~FileServices() = default;

  // Opens a regular file; anything else (missing, directory, device, FIFO,
  // unreadable) fails. A handle is never 0.
  virtual DosResult<DosHandle> Open(const std::string& path, Access access) = 0;
  virtual DosResult<bool> Close(DosHandle handle) = 0;
  // Fewer bytes than asked means the end of the file.
  virtual DosResult<std::size_t> Read(DosHandle handle, std::span<std::uint8_t> into) = 0;
  virtual DosResult<std::size_t> Write(DosHandle handle, std::span<const std::uint8_t> bytes) = 0;
  virtual DosResult<FileOffset> Seek(DosHandle handle, SeekFrom from, std::int64_t offset) = 0;
  // Runs `scan` over the file's bytes [offset, offset + length), cut at its
  // end, where they lie, without copying them and without moving the file's
  // position. False when no mapped window is offered (the caller reads
  // instead), or when the file shrank during the scan (the caller drops what
  // it found).
  virtual bool ScanWindow(DosHandle /*handle*/, FileOffset /*offset*/, std::size_t /*length*/,
                          WindowScan /*scan*/, void* /*context*/) {
    return false;
  }
  // The same with a second scan, `beside`, of the same bytes, which may run
  // at the same time as `scan` on another processor; both are given
  // `context`. Where nothing runs beside, `beside` runs first, then `scan`.
  virtual bool ScanWindowInTwo(DosHandle handle, FileOffset offset, std::size_t length,
                               WindowScan scan, WindowScan beside, void* context);

  // Rewrites `bytes` at `offset` of the file at `path` by replacing the file
  // as a whole: a copy beside it is patched, given the file's owner, group
  // and mode, synced and renamed over it, so the file is at every moment
  // either the old or the new one. (A running program's own file cannot be
  // written in place.) Only where the file could be opened for reading and
  // writing, and not at all when the bytes stand there already.
  virtual bool ReplaceFileBytes(const std::string& /*path*/, FileOffset /*offset*/,
                                std::span<const std::uint8_t> /*bytes*/) {
    return false;
  }

  // Why the last open failed, in the system's words ("No such file or
  // directory"); empty when nothing failed or nothing is known.
  virtual std::string OpenFailureReason() const { return {}; }
};

}  // namespace inkpeek::platform
