#include "shell/input_copy.h"

#include <string>

#include "console/messages.h"

namespace inkpeek::shell {
namespace {

// How long one step waits for the pipe before the keys are looked at again.
constexpr int kStepWaitMs = 50;

}  // namespace

std::string AmountText(FileOffset amount) {
  constexpr std::uint64_t kKilo = 1024;
  const std::uint64_t bytes = amount.Value();
  if (bytes < 10 * kKilo) return std::to_string(bytes) + " bytes";
  if (bytes < 10 * kKilo * kKilo) return std::to_string(bytes / kKilo) + " KB";
  return std::to_string(bytes / (kKilo * kKilo)) + " MB";
}

bool InputProgress::ReportAndAskStop(FileOffset arrived) {
  const std::uint64_t now = timer_.Milliseconds();
  Report(arrived, now);
  if (looked_ && now - lastLook_ < kKeyLookMs) return false;
  looked_ = true;
  lastLook_ = now;
  return StopKeyPressed();
}

void InputProgress::Report(FileOffset arrived, std::uint64_t now) {
  if (!throttle_.Due(now)) return;
  bars_.ShowMessageNow(std::string(console::message::kReadingInput) + AmountText(arrived) +
                       std::string(console::message::kStopInput));
}

bool InputProgress::StopKeyPressed() {
  // Asking for a key lets the terminal show the screen as it is now; keys
  // other than the three that stop are dropped.
  while (keys_.KeyAvailable()) {
    if (console::key::IsStopKey(keys_.ReadKey())) return true;
  }
  return false;
}

InputCopied CopyStandardInput(platform::PipedInput& input, platform::DosHandle copy,
                              console::Bars& bars, console::KeyInput& keys,
                              const platform::Timer& timer) {
  InputProgress progress(bars, keys, timer);
  FileOffset arrived = 0;
  for (;;) {
    const platform::InputStep step = input.CopyInput(copy, kStepWaitMs);
    arrived += step.Bytes;
    if (step.State == platform::InputStep::Outcome::kEnded) return InputCopied::kWhole;
    if (step.State == platform::InputStep::Outcome::kFailed) return InputCopied::kFailed;
    if (progress.ReportAndAskStop(arrived)) return InputCopied::kStopped;
  }
}

}  // namespace inkpeek::shell
