#include "commands/printing.h"

#include <cstring>

namespace inkpeek::commands {
namespace {
constexpr std::uint8_t kLineEnd[] = {0x0D, 0x0A};
}

bool Printing::PrintLine() {
  const auto line = file_.NextLine();
  if (!line) return false;
  platform::Dos& dos = file_.Files().Dos();
  if (!dos.write(platform::Dos::kPrinter, {line->text, line->length})) return false;
  dos.write(platform::Dos::kPrinter, kLineEnd);  // a failed line end goes unnoticed
  return true;
}

void Printing::PrintTopLine() {
  TopLinePrinting = 2;
  index_.SeekTopLine(view_.Position);
  bars_.ShowMessageNow(console::message::kPrinting);
  PrintLine();
  bars_.DrawBars();
}

// The lines, each followed by CR LF, go to the printer gathered in large
// blocks: a spooler fed two writes a line takes minutes over a large file. A
// failed write ends the printing there. Without memory for the block the
// lines go one by one.
void Printing::PrintAllLines() {
  const platform::MemoryBlock block = memory_.allocate(kPrintBlock);
  if (!block) {
    while (PrintLine()) {
    }
    return;
  }
  platform::Dos& dos = file_.Files().Dos();
  const auto flush = [&dos, &block](std::size_t used) {
    return used == 0 || dos.write(platform::Dos::kPrinter, {block.get(), used}).ok();
  };
  std::size_t used = 0;
  // The lines are copied, not shown: no NUL needs to end them.
  document::FileLayer& files = file_.Files();
  while (const auto line = files.ReadLine(file_.Handle).line) {
    const std::size_t bytes = line->length + sizeof kLineEnd;
    if (used + bytes > kPrintBlock) {
      if (!flush(used)) return;
      used = 0;
    }
    std::memcpy(block.get() + used, line->text, line->length);
    std::memcpy(block.get() + used + line->length, kLineEnd, sizeof kLineEnd);
    used += bytes;
  }
  flush(used);
}

Redraw Printing::PrintFile() {
  SeekFileStart(file_, find_);
  bars_.ShowMessageNow(console::message::kPrinting);
  PrintAllLines();
  bars_.DrawBars();
  return Redraw::kPage;
}

}  // namespace inkpeek::commands
