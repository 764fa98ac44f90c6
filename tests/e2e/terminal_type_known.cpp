/*
 * Asks ncurses' setupterm whether terminfo describes a terminal type, then frees the loaded entry
 * and makes the previously current terminal current again.
 */
#include "terminal_type_known.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace inkpeek::testing {

bool TerminalTypeKnown(const std::string& name) {
  TERMINAL* saved = cur_term;
  int status = 0;
  const bool known = setupterm(name.c_str(), -1, &status) == OK;
  if (known) del_curterm(cur_term);
  set_curterm(saved);
  return known;
}

}  // namespace inkpeek::testing
