#pragma once
// Where the settings block sits in a built program file, found as the program
// finds it: the first marker in the program's initialised data.

#include <cstddef>
#include <string>

namespace inkpeek::testing {

// The offset of the block in the program file at `path`; std::string::npos
// when its data holds no marker.
std::size_t SettingsBlockOffset(const std::string& path, const std::string& bytes);

}  // namespace inkpeek::testing
