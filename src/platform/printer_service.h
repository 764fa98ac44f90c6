#pragma once
// The standard printer, as DOS offers it: bytes written to it go to the
// printer, and a write that fails says whether the printer was not ready or
// failed part way.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dos.h"

namespace inkpeek::platform {

class PrinterService {
 public:
  virtual ~PrinterService() = default;

  // All of `bytes`, or kNotReady (nothing took them) or kWriteFault.
  virtual DosResult<std::size_t> Write(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace inkpeek::platform
