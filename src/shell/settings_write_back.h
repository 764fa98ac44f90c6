#pragma once
// Saving the settings into the program's own file at exit: the block is found
// by its marker and the file replaced with a copy holding the new values.
// Nothing is ever reported; on any failure the settings of this run are lost
// and the program file stays as it was.

#include "base/settings_block.h"
#include "platform/allocator.h"
#include "platform/dos.h"

namespace inkpeek::shell {

void WriteSettingsBack(platform::Dos& dos, platform::Allocator& memory, const SettingsBlock& block);

}  // namespace inkpeek::shell
