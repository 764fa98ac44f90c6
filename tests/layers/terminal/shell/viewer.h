#pragma once
// The viewer, which must not know the real terminal.

#include "terminal/terminal.h"
