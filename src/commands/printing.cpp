#include "commands/printing.h"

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

Redraw Printing::PrintFile() {
  SeekFileStart(file_, find_);
  bars_.ShowMessageNow(console::message::kPrinting);
  while (PrintLine()) {
  }
  bars_.DrawBars();
  return Redraw::kPage;
}

}  // namespace inkpeek::commands
