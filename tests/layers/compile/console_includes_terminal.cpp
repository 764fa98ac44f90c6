// Built as a file of console/ would be: it sees its own layer and those
// below it, and must not find the real terminal.
#include "console/screen.h"
#include "terminal/terminal.h"
