#pragma once
// A screen primitive that reaches up to a command.

#include "commands/navigation.h"
