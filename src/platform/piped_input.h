#pragma once
// Standard input as the viewed file, for text piped into the viewer: its
// bytes are copied into a file of their own, readable through the file
// services like any file.

#include <cstddef>
#include <cstdint>

#include "platform/dos.h"

namespace inkpeek::platform {

// One step of copying standard input into the file that stands in for it.
struct InputStep {
  enum class Outcome : std::uint8_t { kCopying, kEnded, kFailed };
  Outcome State = Outcome::kCopying;
  std::size_t Bytes = 0;  // added to the copy by this step
};

class PipedInput {
 public:
  virtual ~PipedInput() = default;

  // True when standard input is open and not a terminal, so that there is
  // something to copy.
  virtual bool HasStandardInput() const { return false; }
  // An unnamed temporary file for standard input's bytes, readable through
  // its handle like any file; it is gone when the program ends, however it ends.
  virtual DosResult<DosHandle> CreateInputCopy() {
    return DosResult<DosHandle>::Failure(dos_error::kAccessDenied);
  }
  // Appends what standard input holds to `copy`, waiting at most `waitMs`
  // for something to arrive: a step that copies nothing is still kCopying.
  virtual InputStep CopyInput(DosHandle /*copy*/, int /*waitMs*/) {
    return {InputStep::Outcome::kFailed, 0};
  }
  // Reading standard input is over: a writer still at it learns that nobody reads.
  virtual void CloseInput() {}
};

}  // namespace inkpeek::platform
