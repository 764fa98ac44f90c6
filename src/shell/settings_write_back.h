#pragma once
// Saving the settings into the program's own file at exit: the block is found
// by its marker and the file replaced with a copy holding the new values.
// `path` is where the program's file was when the program started: if another
// run has replaced the file since, the newer file there receives this run's
// values, as the last one to quit would have overwritten them in place.
// Nothing is ever reported; on any failure the settings of this run are lost
// and the program file stays as it was.

#include <string>

#include "base/settings_block.h"
#include "platform/allocator.h"
#include "platform/file_services.h"

namespace inkpeek::shell {

void WriteSettingsBack(platform::FileServices& files, platform::Allocator& memory,
                       const std::string& path, const SettingsBlock& block);

}  // namespace inkpeek::shell
