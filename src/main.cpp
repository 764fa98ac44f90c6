// Ink-Peek: wires the real platform (files, printer, the terminal) to the viewer.

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "base/settings_block.h"
#include "platform/allocator.h"
#include "platform/bios.h"
#include "platform/code_page.h"
#include "platform/posix_dos.h"
#include "shell/usage.h"
#include "shell/viewer.h"
#include "terminal/escaped_text.h"
#include "terminal/terminal.h"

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

// `--code-page N` (or `--code-page=N`) before the file, else the variable
// INKPEEK_CODE_PAGE, loads the stand-in PC's font with another code page.
// Where the file's name stands among the arguments afterwards.
struct CodePageChoice {
  inkpeek::platform::CodePage Page;
  int NameAt = 1;
  std::string Refused;  // the number asked for, when the font has no such code page
};

CodePageChoice ChooseCodePage(int argc, char** argv) {
  constexpr std::string_view kOption = "--code-page";
  CodePageChoice choice;
  const char* variable = std::getenv("INKPEEK_CODE_PAGE");
  std::string wanted = variable != nullptr ? variable : "";
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == kOption && argc > 2) {
    wanted = argv[2];
    choice.NameAt = 3;
  } else if (first.starts_with(std::string(kOption) + "=")) {
    wanted = first.substr(kOption.size() + 1);
    choice.NameAt = 2;
  }
  if (wanted.empty()) return choice;
  int number = 0;
  const auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
  const auto page = error == std::errc() && end == wanted.data() + wanted.size()
                        ? inkpeek::platform::CodePage::Numbered(number)
                        : std::nullopt;
  if (page) {
    choice.Page = *page;
  } else {
    choice.Refused = wanted;
  }
  return choice;
}

// One line on standard error, its control characters shown as escapes; the
// exit status of a program that could not do its work.
int Complain(const std::string& reason) {
  std::fprintf(stderr, "inkpeek: %s\n", inkpeek::terminal::EscapeControls(reason).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace inkpeek;
  if (const auto answered = AnswerOption(argc, argv)) return *answered;
  const CodePageChoice codePage = ChooseCodePage(argc, argv);
  if (!codePage.Refused.empty()) {
    return Complain("no code page " + codePage.Refused + "; the font has " +
                    platform::CodePage::KnownNumbers());
  }
  const SettingsBlock stored = StoredSettings();
  // A block that says so ends the program before anything else, so it needs
  // no terminal and leaves everything as it was.
  if (stored.HueMode == hue_mode::kEndAtOnce) return 0;
  std::string error;
  std::unique_ptr<terminal::Terminal> terminal = terminal::Terminal::Open(error);
  if (!terminal) {
    // The reason may quote $TERM, which must not reach the terminal raw.
    return Complain(error);
  }
  try {
    platform::Bios bios(terminal->AdapterConfig());
    bios.Adapter.LoadCodePage(codePage.Page);
    terminal->Attach(bios);
    const int nameAt = codePage.NameAt;
    platform::PosixDos dos(argc > nameAt ? std::optional<std::string>(argv[nameAt]) : std::nullopt,
                           std::nullopt, {"lp", "-s"}, STDIN_FILENO);
    platform::Allocator memory;
    std::string failure;
    {
      shell::Viewer viewer({dos.Services(), memory, bios}, stored);
      viewer.Run();
      failure = viewer.StartFailure();
    }
    terminal->Restore();
    if (failure.empty()) return 0;
    // Said once the terminal is the shell's again; a name may hold escapes.
    return Complain(failure);
  } catch (const terminal::TerminalUnavailable& unavailable) {
    terminal->Restore();
    return Complain(unavailable.what());
  } catch (const std::bad_alloc&) {
    terminal->Restore();
    return Complain("not enough memory");
  }
}
