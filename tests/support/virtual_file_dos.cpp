/*
 * Serves one named file whose bytes are zero except for the extents placed with Put. It tracks one
 * open handle and a position, and counts reads and bytes read. A separate handle-less Write
 * collects printer output. Open succeeds only for the exact name while the file is not already
 * open, and it resets the position to 0. Read zero-fills its result, then overlays every extent
 * that overlaps the requested range, clipped to the file size.
 */
#include "support/virtual_file_dos.h"

#include <algorithm>
#include <cstring>

namespace inkpeek::testing {

using platform::DosResult;

void VirtualFileDos::Put(FileOffset offset, std::string bytes) {
  // Put grows size_ but never shrinks it. A Put at an existing offset replaces that extent.
  // Extents at different offsets that overlap are all kept, and Read copies them in ascending
  // order, so the higher offset's bytes win.
  size_ = std::max(size_, offset + bytes.size());
  extents_[offset] = std::move(bytes);
}

DosResult<platform::DosHandle> VirtualFileDos::Open(const std::string& path, platform::Access) {
  if (path != name_ || open_)
    return DosResult<platform::DosHandle>::Failure(platform::dos_error::kFileNotFound);
  open_ = true;
  position_ = 0;
  return DosResult<platform::DosHandle>::Success(kHandle);
}

DosResult<bool> VirtualFileDos::Close(platform::DosHandle handle) {
  if (handle != kHandle || !open_)
    return DosResult<bool>::Failure(platform::dos_error::kInvalidHandle);
  open_ = false;
  return DosResult<bool>::Success(true);
}

DosResult<std::size_t> VirtualFileDos::Read(platform::DosHandle handle,
                                            std::span<std::uint8_t> into) {
  if (handle != kHandle || !open_)
    return DosResult<std::size_t>::Failure(platform::dos_error::kInvalidHandle);
  // Every call with a valid open handle is counted, including calls at or past the end that return
  // 0.
  ++reads_;
  // For example, with size 100, position 90 and a 32-byte buffer, end is 100 and count is 10.
  // Bytes 10 to 31 of the buffer are left untouched.
  const FileOffset end = std::min<FileOffset>(size_, position_ + into.size());
  const std::size_t count = end > position_ ? static_cast<std::size_t>(end - position_) : 0;
  // Only the returned count is zero-filled before extents are copied over it, so gaps between
  // extents read as NUL.
  std::memset(into.data(), 0, count);
  for (const auto& [offset, bytes] : extents_) {
    const FileOffset from = std::max(offset, position_);
    const FileOffset to = std::min<FileOffset>(offset + bytes.size(), end);
    if (from < to)
      std::memcpy(into.data() + (from - position_).Value(), bytes.data() + (from - offset).Value(),
                  (to - from).Value());
  }
  position_ += count;
  bytesRead_ += count;
  return DosResult<std::size_t>::Success(count);
}

DosResult<std::size_t> VirtualFileDos::Write(platform::DosHandle,
                                             std::span<const std::uint8_t> bytes) {
  return DosResult<std::size_t>::Success(bytes.size());
}

DosResult<std::size_t> VirtualFileDos::Write(std::span<const std::uint8_t> bytes) {
  // printerWrites_ counts calls, not bytes; printed_ holds every byte in arrival order.
  printed_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ++printerWrites_;
  return DosResult<std::size_t>::Success(bytes.size());
}

DosResult<FileOffset> VirtualFileDos::Seek(platform::DosHandle handle, platform::SeekFrom from,
                                           std::int64_t offset) {
  if (handle != kHandle || !open_)
    return DosResult<FileOffset>::Failure(platform::dos_error::kInvalidHandle);
  const FileOffset base = from == platform::SeekFrom::kStart ? 0
                          : from == platform::SeekFrom::kEnd ? size_
                                                             : position_;
  // Seeking past size_ is allowed, and only negative targets fail. For example, kCurrent from
  // position 10 with offset -20 gives -10, which returns kSeekError and leaves the position
  // unchanged.
  const auto target = static_cast<std::int64_t>(base) + offset;
  if (target < 0) return DosResult<FileOffset>::Failure(platform::dos_error::kSeekError);
  position_ = static_cast<FileOffset>(target);
  return DosResult<FileOffset>::Success(position_);
}

}  // namespace inkpeek::testing
