#pragma once
// The DOS services the viewer relies on: files by handle with 64-bit offsets,
// the standard printer on handle 4, the command-line word and the program's own
// file. Results carry a DOS error code the way INT 21h returns one with carry set.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/numbers.h"
#include "platform/file_view.h"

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
  static DosResult success(T value) { return DosResult(value, dos_error::kNone, true); }
  static DosResult failure(std::uint16_t code) { return DosResult(T{}, code, false); }

  explicit operator bool() const { return ok_; }
  bool ok() const { return ok_; }
  const T& value() const { return value_; }
  std::uint16_t error() const { return error_; }

 private:
  DosResult(T value, std::uint16_t error, bool ok) : value_(value), error_(error), ok_(ok) {}
  T value_;
  std::uint16_t error_;
  bool ok_;
};

enum class Access : std::uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

// One step of copying standard input into the file that stands in for it.
struct InputStep {
  enum class State : std::uint8_t { kCopying, kEnded, kFailed };
  State state = State::kCopying;
  std::size_t bytes = 0;  // added to the copy by this step
};
enum class SeekFrom : std::uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

class Dos {
 public:
  // Handle 4 is the standard printer: open from the start, never opened or closed.
  static constexpr DosHandle kPrinter = 4;

  virtual ~Dos() = default;

  // Opens a regular file; anything else (missing, directory, device, FIFO,
  // unreadable) fails. A handle is never 0.
  virtual DosResult<DosHandle> open(const std::string& path, Access access) = 0;
  virtual DosResult<bool> close(DosHandle handle) = 0;
  // Fewer bytes than asked means the end of the file.
  virtual DosResult<std::size_t> read(DosHandle handle, std::span<std::uint8_t> into) = 0;
  virtual DosResult<std::size_t> write(DosHandle handle, std::span<const std::uint8_t> bytes) = 0;
  virtual DosResult<FileOffset> seek(DosHandle handle, SeekFrom from, std::int64_t offset) = 0;
  // Runs `scan` over the file's bytes [offset, offset + length), cut at its
  // end, where they lie, without copying them and without moving the file's
  // position. False when no view is offered (the caller reads instead), or
  // when the file shrank during the scan (the caller drops what it found).
  virtual bool scanView(DosHandle /*handle*/, FileOffset /*offset*/, std::size_t /*length*/,
                        ViewScan /*scan*/, void* /*context*/) {
    return false;
  }
  // The same with a second scan, `beside`, of the same bytes, which may run
  // at the same time as `scan` on another processor; both are given
  // `context`. Where nothing runs beside, `beside` runs first, then `scan`.
  virtual bool scanViewInTwo(DosHandle handle, FileOffset offset, std::size_t length, ViewScan scan,
                             ViewScan beside, void* context) {
    struct Both {
      ViewScan scan;
      ViewScan beside;
      void* context;
    } both{scan, beside, context};
    return scanView(
        handle, offset, length,
        [](std::span<const std::uint8_t> bytes, void* inner) {
          const auto& two = *static_cast<Both*>(inner);
          two.beside(bytes, two.context);
          two.scan(bytes, two.context);
        },
        &both);
  }

  // Rewrites `bytes` at `offset` of the file at `path` by replacing the file
  // as a whole: a copy beside it is patched, given the file's owner, group
  // and mode, synced and renamed over it, so the file is at every moment
  // either the old or the new one. (A running program's own file cannot be
  // written in place.) Only where the file could be opened for reading and
  // writing, and not at all when the bytes stand there already.
  virtual bool replaceFileBytes(const std::string& /*path*/, FileOffset /*offset*/,
                                std::span<const std::uint8_t> /*bytes*/) {
    return false;
  }

  // Standard input as the viewed file, for text piped into the viewer. True
  // when it is open and not a terminal, so that there is something to copy.
  virtual bool hasStandardInput() const { return false; }
  // An unnamed temporary file for standard input's bytes, readable through
  // its handle like any file; it is gone when the program ends, however it ends.
  virtual DosResult<DosHandle> createInputCopy() {
    return DosResult<DosHandle>::failure(dos_error::kAccessDenied);
  }
  // Appends what standard input holds to `copy`, waiting at most `waitMs`
  // for something to arrive: a step that copies nothing is still kCopying.
  virtual InputStep copyInput(DosHandle /*copy*/, int /*waitMs*/) {
    return {InputStep::State::kFailed, 0};
  }
  // Reading standard input is over: a writer still at it learns that nobody reads.
  virtual void closeInput() {}

  // Why the last open failed, in the system's words ("No such file or
  // directory"); empty when nothing failed or nothing is known.
  virtual std::string openFailureReason() const { return {}; }

  // The first word of the command line, taken whole; empty when there is none.
  virtual std::optional<std::string> commandLineWord() const = 0;
  // The full path of the running program's file, while it leads to that very
  // file; nothing once the file has been replaced or removed. Asked at start.
  virtual std::optional<std::string> programPath() const = 0;
};

}  // namespace inkpeek::platform
