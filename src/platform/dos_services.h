#pragma once
// The DOS services the viewer is wired to, each concern behind its own
// interface; one implementation may serve several of them.

#include "platform/file_services.h"
#include "platform/piped_input.h"
#include "platform/printer_service.h"
#include "platform/program_file.h"

namespace inkpeek::platform {

struct DosServices {
  FileServices& Files;
  PrinterService& Printer;
  PipedInput& Input;
  ProgramFile& Program;
};

}  // namespace inkpeek::platform
