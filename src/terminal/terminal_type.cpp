#include "terminal/terminal_type.h"

#include <fcntl.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "terminal/terminfo_string.h"

namespace inkpeek::terminal {
namespace {

// Why no file can be opened, when none can (the process has used up its
// descriptors): a description that could not be read is then no unknown
// type. 0 when one can.
int NoDescriptorLeft() {
  const int probe = ::open("/", O_RDONLY | O_CLOEXEC);
  if (probe >= 0) {
    ::close(probe);
    return 0;
  }
  return errno == EMFILE || errno == ENFILE ? errno : 0;
}

}  // namespace

std::string CheckTerminalType(int fd) {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set, so the terminal type is unknown";
  const std::string name = type;
  int status = 0;
  if (setupterm(nullptr, fd, &status) != OK) {
    if (const int error = NoDescriptorLeft(); error != 0) {
      return "the description of TERM=" + name + " could not be read: " + std::strerror(error);
    }
    if (status == -1) return "no terminfo database was found for TERM=" + name;
    if (status == 1) return "TERM=" + name + " is a hardcopy terminal, which cannot show a screen";
    return "TERM=" + name + " is not a terminal type this system knows";
  }
  const bool canAddress = !TerminfoString("cup").empty();
  del_curterm(cur_term);
  if (!canAddress) return "TERM=" + name + " cannot place the cursor, which a full screen needs";
  return {};
}

}  // namespace inkpeek::terminal
