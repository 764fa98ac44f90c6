#pragma once
// The DOS services on Linux: POSIX descriptors behind DOS handles, standard
// input copied into an unnamed file, the spooler as the printer.

#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dos_services.h"
#include "platform/spooler_printer.h"

namespace inkpeek::platform {

class PosixDos final : public FileServices, public PipedInput, public ProgramFile {
 public:
  // `word` is the first command-line argument; `programPath` overrides
  // /proc/self/exe (tests point it at a copy, never at the test binary);
  // `printerCommand` is the spooler the printer pipes to; `standardInput` is
  // the descriptor piped text comes from (the program's own is 0), -1 for none.
  PosixDos(std::optional<std::string> word, std::optional<std::string> programPath = std::nullopt,
           std::vector<std::string> printerCommand = {"lp", "-s"}, int standardInput = -1);
  ~PosixDos() override;
  PosixDos(const PosixDos&) = delete;
  PosixDos& operator=(const PosixDos&) = delete;

  DosResult<DosHandle> Open(const std::string& path, Access access) override;
  DosResult<bool> Close(DosHandle handle) override;
  DosResult<std::size_t> Read(DosHandle handle, std::span<std::uint8_t> into) override;
  DosResult<std::size_t> Write(DosHandle handle, std::span<const std::uint8_t> bytes) override;
  DosResult<FileOffset> Seek(DosHandle handle, SeekFrom from, std::int64_t offset) override;
  bool ScanWindow(DosHandle handle, FileOffset offset, std::size_t length, WindowScan scan,
                  void* context) override;
  bool ScanWindowInTwo(DosHandle handle, FileOffset offset, std::size_t length, WindowScan scan,
                       WindowScan beside, void* context) override;
  bool ReplaceFileBytes(const std::string& path, FileOffset offset,
                        std::span<const std::uint8_t> bytes) override;
  std::string OpenFailureReason() const override { return openFailure_; }

  bool HasStandardInput() const override;
  DosResult<DosHandle> CreateInputCopy() override;
  InputStep CopyInput(DosHandle copy, int waitMs) override;
  void CloseInput() override;

  std::optional<std::string> CommandLineWord() const override { return word_; }
  std::optional<std::string> ProgramPath() const override;

  SpoolerPrinter& Printer() { return printer_; }
  // Every service, this object's and its printer's, as the viewer is wired to them.
  DosServices Services() { return {*this, printer_, *this, *this}; }

 private:
  int DescriptorOf(DosHandle handle) const;
  DosResult<DosHandle> HandleFor(int fd);

  std::optional<std::string> word_;
  std::optional<std::string> programPath_;
  std::vector<int> descriptors_;  // index = handle - kFirstHandle; -1 = free
  int standardInput_;
  std::vector<std::uint8_t> inputBuffer_;
  SpoolerPrinter printer_;
  std::string openFailure_;  // why the last open failed
  timespec started_{};       // files other runs replaced since then are newer
};

}  // namespace inkpeek::platform
