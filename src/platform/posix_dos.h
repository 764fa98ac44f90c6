#pragma once
// The DOS services on Linux: POSIX descriptors behind DOS handles.

#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/spooler_printer.h"

namespace inkpeek::platform {

class PosixDos final : public Dos {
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

  DosResult<DosHandle> open(const std::string& path, Access access) override;
  DosResult<bool> close(DosHandle handle) override;
  DosResult<std::size_t> read(DosHandle handle, std::span<std::uint8_t> into) override;
  DosResult<std::size_t> write(DosHandle handle, std::span<const std::uint8_t> bytes) override;
  DosResult<FileOffset> seek(DosHandle handle, SeekFrom from, std::int64_t offset) override;
  bool scanView(DosHandle handle, FileOffset offset, std::size_t length, ViewScan scan,
                void* context) override;
  bool scanViewInTwo(DosHandle handle, FileOffset offset, std::size_t length, ViewScan scan,
                     ViewScan beside, void* context) override;
  bool replaceFileBytes(const std::string& path, FileOffset offset,
                        std::span<const std::uint8_t> bytes) override;
  bool hasStandardInput() const override;
  DosResult<DosHandle> createInputCopy() override;
  InputStep copyInput(DosHandle copy, int waitMs) override;
  void closeInput() override;
  std::string openFailureReason() const override { return openFailure_; }
  std::optional<std::string> commandLineWord() const override { return word_; }
  std::optional<std::string> programPath() const override;

  SpoolerPrinter& printer() { return printer_; }

 private:
  int descriptorOf(DosHandle handle) const;
  DosResult<DosHandle> handleFor(int fd);

  std::optional<std::string> word_;
  std::optional<std::string> programPath_;
  std::vector<int> descriptors_;  // index = handle - kFirstHandle; -1 = free
  int standardInput_;
  std::vector<std::uint8_t> inputBuffer_;
  SpoolerPrinter printer_;
  std::string openFailure_;  // why the last open failed
};

}  // namespace inkpeek::platform
