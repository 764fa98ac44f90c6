#include "commands/printing.h"

#include <cstring>
#include <utility>

#include "console/messages.h"

namespace inkpeek::commands {
namespace {
constexpr std::uint8_t kLineEnd[] = {0x0D, 0x0A};
}

// Empty bytes are not written: nothing can fail for them.
bool Printing::Send(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return true;
  const auto written = printer_.Write(bytes);
  if (!written) printerError_ = written.Error();
  return written.Ok();
}

bool Printing::PrintLine() {
  const auto line = file_.NextLine();
  if (!line) return false;
  return Send({line->Text, line->Length}) && Send(kLineEnd);
}

Redraw Printing::PrintTopLine() {
  TopLinePrinting = 2;
  index_.SeekTopLine(view_.Position);
  bars_.ShowMessageNow(console::message::kPrinting);
  PrintLine();
  return EndPrinting();
}

// A printer that could not be written is told, as DOS told it, and waited on
// for a key; top-line printing ends with it. The bars then come back.
Redraw Printing::EndPrinting() {
  const std::uint16_t error = std::exchange(printerError_, platform::dos_error::kNone);
  if (error == platform::dos_error::kNone) return Redraw::kBars;
  TopLinePrinting = 0;
  ShowUntilKey(bars_, keys_,
               error == platform::dos_error::kNotReady ? console::message::kPrinterNotReady
                                                       : console::message::kPrinterFault);
  return Redraw::kBars;
}

// The lines, each followed by CR LF, go to the printer in large blocks: a
// spooler fed two writes a line takes minutes over a large file. Runs of
// lines that the file holds just as they are printed go from the file's
// buffer as they stand; the others are gathered in a block of their own. A
// failed write ends the printing there. Without memory for the block the
// lines go one by one.
void Printing::PrintAllLines() {
  const platform::MemoryBlock block = memory_.Allocate(kPrintBlock);
  if (!block) {
    while (PrintLine()) {
    }
    return;
  }
  const auto send = [this](std::span<const std::uint8_t> bytes) { return Send(bytes); };
  std::size_t used = 0;
  for (;;) {
    const std::span<const std::uint8_t> asPrinted = file_.TakeLinesAsPrinted();
    if (!asPrinted.empty()) {
      if (!send({block.get(), used}) || !send(asPrinted)) return;
      used = 0;
      continue;
    }
    const auto line = file_.NextLine();
    if (!line) break;
    const std::size_t bytes = line->Length + sizeof kLineEnd;
    if (used + bytes > kPrintBlock) {
      if (!send({block.get(), used})) return;
      used = 0;
    }
    std::memcpy(block.get() + used, line->Text, line->Length);
    std::memcpy(block.get() + used + line->Length, kLineEnd, sizeof kLineEnd);
    used += bytes;
  }
  send({block.get(), used});
}

Redraw Printing::PrintFile() {
  SeekFileStart(file_, find_);
  bars_.ShowMessageNow(console::message::kPrinting);
  PrintAllLines();
  return EndPrinting() | Redraw::kPage;
}

}  // namespace inkpeek::commands
