// Built as a file of commands/ would be: it sees its own layer and those
// below it, and must not find the real terminal.
#include "commands/navigation.h"
#include "terminal/terminal.h"
