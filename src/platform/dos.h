#pragma once
// What the DOS services speak in: handles, error codes, and results that carry
// a DOS error code the way INT 21h returns one with carry set. The services
// themselves are split by concern (file_services.h, printer_service.h,
// piped_input.h, program_file.h; dos_services.h holds them together).

#include <cstddef>
#include <cstdint>

#include "base/numbers.h"

namespace inkpeek::platform {

using DosHandle = std::uint16_t;

namespace dos_error {
inline constexpr std::uint16_t kNone = 0;
inline constexpr std::uint16_t kFileNotFound = 0x02;
inline constexpr std::uint16_t kTooManyOpenFiles = 0x04;
inline constexpr std::uint16_t kAccessDenied = 0x05;
inline constexpr std::uint16_t kInvalidHandle = 0x06;
inline constexpr std::uint16_t kNotReady = 0x15;
inline constexpr std::uint16_t kSeekError = 0x19;
inline constexpr std::uint16_t kWriteFault = 0x1D;
inline constexpr std::uint16_t kReadFault = 0x1E;
}  // namespace dos_error

// A value or a DOS error code: the carry flag and AX of a DOS call.
template <class T>
class DosResult {
 public:
  static DosResult Success(T value) { return DosResult(value, dos_error::kNone, true); }
  static DosResult Failure(std::uint16_t code) { return DosResult(T{}, code, false); }

  explicit operator bool() const { return ok_; }
  bool Ok() const { return ok_; }
  const T& Value() const { return value_; }
  std::uint16_t Error() const { return error_; }

 private:
  DosResult(T value, std::uint16_t error, bool ok) : value_(value), error_(error), ok_(ok) {}
  T value_;
  std::uint16_t error_;
  bool ok_;
};

enum class Access : std::uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

enum class SeekFrom : std::uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

}  // namespace inkpeek::platform
