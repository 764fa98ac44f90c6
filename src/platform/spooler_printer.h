#pragma once
// The standard printer: a pipe to the system spooler (`lp -s`), started at the
// first write. Closing the pipe when the program ends submits one job.

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace inkpeek::platform {

class SpoolerPrinter {
 public:
  explicit SpoolerPrinter(std::vector<std::string> command = {"lp", "-s"});
  ~SpoolerPrinter();
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  // False when the spooler cannot be started, has gone away, or stops reading.
  bool write(std::span<const std::uint8_t> bytes);
  // Whether the spooler was started: a failed write then is one it refused.
  bool started() const { return pid_ > 0; }
  // Ends the job: closes the pipe and waits briefly for the spooler.
  void finish();

 private:
  bool start();

  std::vector<std::string> command_;
  pid_t pid_ = -1;
  int pipe_ = -1;
  bool failed_ = false;
};

}  // namespace inkpeek::platform
