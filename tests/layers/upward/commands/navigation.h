#pragma once
// A command.

#include "console/screen.h"
