#pragma once
// Where a program file keeps its initialised data. The settings block lives
// there, and searching for its marker from there on keeps the search clear of
// the machine code, whose instructions may hold the marker bytes by chance.

#include <optional>

#include "platform/file_services.h"

namespace inkpeek::platform {

// The bytes of a writable loadable segment as the file holds them.
struct DataSegment {
  FileOffset Offset = 0;
  FileOffset Size = 0;
  bool Holds(FileOffset at, FileOffset length) const {
    return at >= Offset && at - Offset <= Size && length <= Size - (at - Offset);
  }
};

// The first writable loadable segment of the 64-bit little-endian ELF
// program open on `handle`; nothing when the file is no such program or its
// headers cannot be read. The handle's position is left wherever the last
// read left it.
std::optional<DataSegment> WritableData(FileServices& files, DosHandle handle);

}  // namespace inkpeek::platform
