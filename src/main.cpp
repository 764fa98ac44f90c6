// Ink-Peek: wires the real platform (files, printer, the terminal) to the viewer.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/allocator.h"
#include "platform/bios.h"
#include "platform/posix_dos.h"
#include "platform/terminal/terminal.h"
#include "shell/settings_block.h"
#include "shell/viewer.h"

int main(int argc, char** argv) {
  using namespace inkpeek;
  const shell::SettingsBlock stored = shell::StoredSettings();
  // A block that says so ends the program before anything else, so it needs
  // no terminal and leaves everything as it was.
  if (stored.HueMode == shell::hue_mode::kEndAtOnce) return 0;
  std::string error;
  std::unique_ptr<platform::terminal::Terminal> terminal =
      platform::terminal::Terminal::open(error);
  if (!terminal) {
    std::fprintf(stderr, "inkpeek: %s\n", error.c_str());
    return 1;
  }
  platform::Bios bios(terminal->adapterConfig());
  terminal->attach(bios);
  platform::PosixDos dos(argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt);
  platform::Allocator memory;
  {
    shell::Viewer viewer({dos, memory, bios}, stored);
    viewer.Run();
  }
  terminal->restore();
  return 0;
}
