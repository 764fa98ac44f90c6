#pragma once
// DOS services over one virtual file, and a printer that keeps what it is sent: NUL bytes except
// where the test puts text. Files of many gigabytes cost no disk and no kernel time, and every read
// is counted.

#include <map>
#include <string>

#include "document/view_position.h"
#include "platform/dos_services.h"

namespace inkpeek::testing {

class VirtualFileDos final : public platform::FileServices,
                             public platform::PrinterService,
                             public platform::PipedInput,
                             public platform::ProgramFile {
 public:
  VirtualFileDos(std::string name, FileOffset size) : name_(std::move(name)), size_(size) {}

  // Puts `bytes` at `offset`; the file grows to hold them.
  void Put(FileOffset offset, std::string bytes);
  void Truncate(FileOffset size) { size_ = size; }
  FileOffset Size() const { return size_; }

  std::size_t Reads() const { return reads_; }
  std::uint64_t BytesRead() const { return bytesRead_; }
  const std::string& Printed() const { return printed_; }
  std::size_t PrinterWrites() const { return printerWrites_; }

  // Every service: this object's own (no piped input).
  platform::DosServices Services() { return {*this, *this, *this, *this}; }

  platform::DosResult<platform::DosHandle> Open(const std::string& path,
                                                platform::Access access) override;
  platform::DosResult<bool> Close(platform::DosHandle handle) override;
  platform::DosResult<std::size_t> Read(platform::DosHandle handle,
                                        std::span<std::uint8_t> into) override;
  // A write to a file is taken and dropped.
  platform::DosResult<std::size_t> Write(platform::DosHandle handle,
                                         std::span<const std::uint8_t> bytes) override;
  platform::DosResult<FileOffset> Seek(platform::DosHandle handle, platform::SeekFrom from,
                                       std::int64_t offset) override;
  // The printer's bytes are kept.
  platform::DosResult<std::size_t> Write(std::span<const std::uint8_t> bytes) override;
  std::optional<std::string> CommandLineWord() const override { return name_; }
  std::optional<std::string> ProgramPath() const override { return std::nullopt; }

 private:
  static constexpr platform::DosHandle kHandle = 5;

  std::string name_;
  FileOffset size_;
  std::map<FileOffset, std::string> extents_;
  FileOffset position_ = 0;
  bool open_ = false;
  std::size_t reads_ = 0;
  std::uint64_t bytesRead_ = 0;
  std::string printed_;
  std::size_t printerWrites_ = 0;
};

}  // namespace inkpeek::testing
