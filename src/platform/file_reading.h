#pragma once
// One open file as a reader of its bytes sees it: reading, seeking and the
// mapped windows of that file alone. Whoever holds one reaches no other file
// and writes nothing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/file_services.h"

namespace inkpeek::platform {

class FileReading {
 public:
  FileReading(FileServices& files, DosHandle handle) : files_(files), handle_(handle) {}

  DosResult<std::size_t> Read(std::span<std::uint8_t> into) { return files_.Read(handle_, into); }
  DosResult<FileOffset> Seek(SeekFrom from, std::int64_t offset) {
    return files_.Seek(handle_, from, offset);
  }
  bool ScanWindow(FileOffset offset, std::size_t length, WindowScan scan, void* context) {
    return files_.ScanWindow(handle_, offset, length, scan, context);
  }

 private:
  FileServices& files_;
  DosHandle handle_;
};

}  // namespace inkpeek::platform
