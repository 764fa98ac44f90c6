#pragma once
// Where a program file keeps its initialised data. The settings block lives
// there, and searching for its marker from there on keeps the search clear of
// the machine code, whose instructions may hold the marker bytes by chance.

#include "platform/dos.h"

namespace inkpeek::platform {

// The file offset of the first writable loadable segment of the 64-bit
// little-endian ELF program open on `handle`, or 0 when the file is no such
// program (a test's stand-in program file) or its headers cannot be read.
// The handle's position is left wherever the last read left it.
FileOffset WritableDataOffset(Dos& dos, DosHandle handle);

}  // namespace inkpeek::platform
