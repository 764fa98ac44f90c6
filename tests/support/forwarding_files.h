#pragma once
// File services that pass every call on to other ones: a test derives from it
// and overrides only the calls whose answers it changes.

#include "platform/file_services.h"

namespace inkpeek::testing {

class ForwardingFiles : public platform::FileServices {
 public:
  // `real` must outlive this object; it is not used before the first call.
  explicit ForwardingFiles(platform::FileServices& real) : real_(real) {}

  platform::DosResult<platform::DosHandle> Open(const std::string& path,
                                                platform::Access access) override {
    return real_.Open(path, access);
  }
  platform::DosResult<bool> Close(platform::DosHandle handle) override {
    return real_.Close(handle);
  }
  platform::DosResult<std::size_t> Read(platform::DosHandle handle,
                                        std::span<std::uint8_t> into) override {
    return real_.Read(handle, into);
  }
  platform::DosResult<std::size_t> Write(platform::DosHandle handle,
                                         std::span<const std::uint8_t> bytes) override {
    return real_.Write(handle, bytes);
  }
  platform::DosResult<FileOffset> Seek(platform::DosHandle handle, platform::SeekFrom from,
                                       std::int64_t offset) override {
    return real_.Seek(handle, from, offset);
  }
  bool ScanWindow(platform::DosHandle handle, FileOffset offset, std::size_t length,
                  platform::WindowScan scan, void* context) override {
    return real_.ScanWindow(handle, offset, length, scan, context);
  }
  bool ScanWindowInTwo(platform::DosHandle handle, FileOffset offset, std::size_t length,
                       platform::WindowScan scan, platform::WindowScan beside,
                       void* context) override {
    return real_.ScanWindowInTwo(handle, offset, length, scan, beside, context);
  }

 protected:
  platform::FileServices& Real() { return real_; }

 private:
  platform::FileServices& real_;
};

}  // namespace inkpeek::testing
