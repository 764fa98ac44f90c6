#pragma once
// Replacing a file atomically with a patched copy of itself.

#include <cstdint>
#include <span>
#include <string>

namespace inkpeek::platform {

// The name of the copy that becomes the file: beside it, so the rename stays
// on one file system, and fixed, so a copy left by a killed run is reused.
std::string ReplacementName(const std::string& path);

// Copies `path` beside itself with `bytes` written at `offset`, keeps its
// mode, syncs the copy and renames it over the file. False, with the file
// untouched and no copy left, on any failure; false too, with the file left to
// it, while another writer is replacing the same file.
bool ReplaceFileBytes(const std::string& path, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes);

}  // namespace inkpeek::platform
