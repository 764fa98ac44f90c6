#pragma once
// Printing lines to the standard printer as the file holds them, each followed
// by CR LF: the whole file (Alt-P), or the top line and each new top line a
// Down brings while top-line printing lasts (Alt-T).

#include <cstdint>

#include "commands/find_state.h"
#include "commands/redraw.h"
#include "console/bars.h"
#include "console/key_input.h"
#include "document/page_index.h"
#include "document/view.h"
#include "document/viewed_file.h"
#include "platform/allocator.h"
#include "platform/printer_service.h"

namespace inkpeek::commands {

class Printing {
 public:
  Printing(document::ViewedFile& file, document::PageIndex& index, const document::View& view,
           console::Bars& bars, console::KeyInput& keys, FindState& find,
           platform::Allocator& memory, platform::PrinterService& printer)
      : file_(file),
        index_(index),
        view_(view),
        bars_(bars),
        keys_(keys),
        find_(find),
        memory_(memory),
        printer_(printer) {}

  // How many bytes of lines go to the printer in one write while the whole
  // file prints.
  static constexpr std::size_t kPrintBlock = 64 * 1024;

  // Prints the next line of the file; false at its end or when the printer fails.
  bool PrintLine();
  Redraw PrintTopLine();
  Redraw PrintFile();

  // 2 after a print of the top line; halved after every key, so the mode lasts
  // for exactly one more key unless that key prints again.
  std::uint8_t TopLinePrinting = 0;

 private:
  document::ViewedFile& file_;
  document::PageIndex& index_;
  const document::View& view_;
  console::Bars& bars_;
  console::KeyInput& keys_;
  FindState& find_;
  platform::Allocator& memory_;
  platform::PrinterService& printer_;
  // The DOS error of the write that failed since the printing began; none while all went well.
  std::uint16_t printerError_ = platform::dos_error::kNone;

  bool Send(std::span<const std::uint8_t> bytes);
  void PrintAllLines();
  Redraw EndPrinting();
};

}  // namespace inkpeek::commands
