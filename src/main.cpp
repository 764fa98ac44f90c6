// Ink-Peek: wires the real platform (files, printer, the terminal) to the viewer.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "base/settings_block.h"
#include "platform/allocator.h"
#include "platform/bios.h"
#include "platform/posix_dos.h"
#include "platform/terminal/escaped_text.h"
#include "platform/terminal/terminal.h"
#include "shell/usage.h"
#include "shell/viewer.h"

namespace {

// --help and --version answer on standard output, with no terminal needed.
std::optional<int> AnswerOption(int argc, char** argv) {
  if (argc != 2) return std::nullopt;
  const std::string_view word = argv[1];
  if (word != "--help" && word != "--version") return std::nullopt;
  const std::string text =
      word == "--help" ? inkpeek::shell::UsageText() : inkpeek::shell::VersionText();
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// One line on standard error, its control characters shown as escapes; the
// exit status of a program that could not do its work.
int Complain(const std::string& reason) {
  std::fprintf(stderr, "inkpeek: %s\n",
               inkpeek::platform::terminal::escapeControls(reason).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace inkpeek;
  if (const auto answered = AnswerOption(argc, argv)) return *answered;
  const SettingsBlock stored = StoredSettings();
  // A block that says so ends the program before anything else, so it needs
  // no terminal and leaves everything as it was.
  if (stored.HueMode == hue_mode::kEndAtOnce) return 0;
  std::string error;
  std::unique_ptr<platform::terminal::Terminal> terminal =
      platform::terminal::Terminal::open(error);
  if (!terminal) {
    // The reason may quote $TERM, which must not reach the terminal raw.
    return Complain(error);
  }
  try {
    platform::Bios bios(terminal->adapterConfig());
    terminal->attach(bios);
    platform::PosixDos dos(argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt,
                           std::nullopt, {"lp", "-s"}, STDIN_FILENO);
    platform::Allocator memory;
    std::string failure;
    {
      shell::Viewer viewer({dos, memory, bios}, stored);
      viewer.Run();
      failure = viewer.StartFailure();
    }
    terminal->restore();
    if (failure.empty()) return 0;
    // Said once the terminal is the shell's again; a name may hold escapes.
    return Complain(failure);
  } catch (const platform::terminal::TerminalUnavailable& unavailable) {
    terminal->restore();
    return Complain(unavailable.what());
  } catch (const std::bad_alloc&) {
    terminal->restore();
    return Complain("not enough memory");
  }
}
