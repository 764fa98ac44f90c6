#pragma once
// Replacing a file atomically with a patched copy of itself.

#include <time.h>

#include <cstdint>
#include <span>
#include <string>

namespace inkpeek::platform {

// The name of the copy that becomes the file: beside it, so the rename stays
// on one file system, and fixed, so a copy left by a killed run is reused.
std::string ReplacementName(const std::string& path);

// Copies `path` beside itself with `bytes` written at `offset`, gives the copy
// the file's owner, group and mode, syncs it and renames it over the file.
// When `bytes` stand there already, nothing is done (true). False, with the
// file untouched and no copy left, where this process could not open the file
// for reading and writing, and on any failure (an owner or group that cannot
// be kept, a symbolic link under the name). A writer that holds the file is
// waited for, about a second at most. The replacement's modification time is
// the moment of this call, so that a file that another writer replaced since
// `since` (the start of this run) and stamped later than this call holds
// newer bytes and is left as it is (false).
bool ReplaceFileBytes(const std::string& path, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes, const timespec& since);

}  // namespace inkpeek::platform
