#pragma once
// The standard printer: a pipe to the system spooler (`lp -s`), started at the
// first write. Closing the pipe when the program ends submits one job.

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/printer_service.h"

namespace inkpeek::platform {

class SpoolerPrinter final : public PrinterService {
 public:
  explicit SpoolerPrinter(std::vector<std::string> command = {"lp", "-s"});
  ~SpoolerPrinter() override;
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  // Fails when the spooler cannot be started (kNotReady), or has gone away
  // or stops reading (kWriteFault); every write after that fails too.
  DosResult<std::size_t> Write(std::span<const std::uint8_t> bytes) override;
  // Whether the spooler was started: a failed write then is one it refused.
  bool Started() const { return pid_ > 0; }
  // Ends the job: closes the pipe and waits briefly for the spooler.
  void Finish();

 private:
  bool Start();

  std::vector<std::string> command_;
  pid_t pid_ = -1;
  int pipe_ = -1;
  bool failed_ = false;
};

}  // namespace inkpeek::platform
