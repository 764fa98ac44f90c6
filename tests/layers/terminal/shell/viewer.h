#pragma once
// The viewer, which must not know the real terminal.

#include "platform/terminal/terminal.h"
