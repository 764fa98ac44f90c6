#pragma once
// Text piped into the viewer is copied into a temporary file before it is
// viewed. A pipe can be slow or endless: once the copy has taken longer than a
// quarter of a second, the bottom row tells how much has arrived, a few times
// a second; and from the start, Q, Esc or Ctrl-C stops the copy so that what
// has arrived is viewed.

#include <cstdint>

#include "console/bars.h"
#include "console/key_input.h"
#include "console/progress_throttle.h"
#include "document/view_position.h"
#include "platform/piped_input.h"
#include "platform/timer.h"

namespace inkpeek::shell {

enum class InputCopied : std::uint8_t { kWhole, kStopped, kFailed };

class InputProgress {
 public:
  // How often the keys are looked at; the first look is at once, which also
  // gives the terminal to the viewer, so that Ctrl-C arrives as a key.
  static constexpr std::uint64_t kKeyLookMs = 50;

  InputProgress(console::Bars& bars, console::KeyInput& keys, const platform::Timer& timer)
      : bars_(bars), keys_(keys), timer_(timer), throttle_(timer.Milliseconds()) {}

  // Shows how much has arrived when it is time to; true when a stop key was pressed.
  bool ReportAndAskStop(FileOffset arrived);

 private:
  void Report(FileOffset arrived, std::uint64_t now);
  bool StopKeyPressed();

  console::Bars& bars_;
  console::KeyInput& keys_;
  const platform::Timer& timer_;
  console::ProgressThrottle throttle_;
  std::uint64_t lastLook_ = 0;
  bool looked_ = false;
};

// Copies standard input into `copy` until it ends, fails or the user stops it.
InputCopied CopyStandardInput(platform::PipedInput& input, platform::DosHandle copy,
                              console::Bars& bars, console::KeyInput& keys,
                              const platform::Timer& timer);

// How much has arrived, in words: "512 bytes", "40 KB", "1024 MB".
std::string AmountText(FileOffset bytes);

}  // namespace inkpeek::shell
