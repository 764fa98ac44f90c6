/*
 * Builds the texts printed for --version, for --help and when no file is named. Each call returns
 * a new std::string and keeps no state.
 */
#include "shell/usage.h"

#include "platform/code_page.h"

namespace inkpeek::shell {

std::string VersionText() {
  // INKPEEK_VERSION is a macro that this file does not define; it is appended to a std::string, so
  // it must expand to a character string.
  return std::string("Ink-Peek ") + INKPEEK_VERSION + "\n";
}

std::string UsageLine() {
  // Unlike the other two texts, this one has no trailing newline.
  return "no file named (usage: inkpeek FILE, or COMMAND | inkpeek)";
}

std::string UsageText() {
  // The code page list is fetched on each call. Adding the literal before it works only if that
  // list is a std::string.
  return "Ink-Peek: a full-screen viewer for DOS text files (code page 437) and\n"
         "UTF-8 text.\n"
         "\n"
         "Usage:\n"
         "  inkpeek FILE       view FILE (a file named --help is ./--help)\n"
         "  inkpeek -          view what is piped into standard input;\n"
         "                     COMMAND | inkpeek does the same\n"
         "  inkpeek --code-page N FILE\n"
         "                     show files that are not UTF-8 in code page N, as a\n"
         "                     PC with it loaded did: " +
         platform::CodePage::KnownNumbers() +
         "\n"
         "                     (also INKPEEK_CODE_PAGE=N; 437 when not given)\n"
         "  inkpeek --help     show this text\n"
         "  inkpeek --version  show the version\n"
         "\n"
         "Keys: arrows, PgUp, PgDn, Home and End move; F finds, N the next hit,\n"
         "P the previous one; B sets a bookmark, J jumps to it; H hues on/off;\n"
         "F1-F6 and F9 colours; ? shows all keys; Q or Esc quits.\n"
         "\n"
         "Settings (colours, hues, tab size) are kept inside the inkpeek program\n"
         "file itself and written back when you quit.\n"
         "\n"
         "More: man inkpeek\n";
}

}  // namespace inkpeek::shell
