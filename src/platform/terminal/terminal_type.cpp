/*
 * Decides whether the terminal named by TERM can host a full-screen display. It returns an empty
 * string when it can, and otherwise a sentence that says why not. It loads the terminfo entry,
 * checks it for cursor addressing, then frees the entry again.
 */
#include "platform/terminal/terminal_type.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/terminfo_string.h"

namespace inkpeek::platform::terminal {

std::string checkTerminalType(int fd) {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set, so the terminal type is unknown";
  const std::string name = type;
  int status = 0;
  // Clearing errno first means a value seen after a failed setupterm comes from that call, not
  // from earlier code.
  errno = 0;
  if (setupterm(nullptr, fd, &status) != OK) {
    // Out of descriptors or memory, the description cannot be read at all.
    if (errno == EMFILE || errno == ENFILE || errno == ENOMEM) {
      return "the description of TERM=" + name + " could not be read: " + std::strerror(errno);
    }
    // When setupterm fails, status -1 means no database was found and 1 means a hardcopy entry;
    // any other value is taken as an unknown type.
    if (status == -1) return "no terminfo database was found for TERM=" + name;
    if (status == 1) return "TERM=" + name + " is a hardcopy terminal, which cannot show a screen";
    return "TERM=" + name + " is not a terminal type this system knows";
  }
  // This must run before del_curterm, because terminfoString reads the terminal that setupterm
  // just loaded.
  const bool canAddress = !terminfoString("cup").empty();
  del_curterm(cur_term);
  if (!canAddress) return "TERM=" + name + " cannot place the cursor, which a full screen needs";
  return {};
}

}  // namespace inkpeek::platform::terminal
