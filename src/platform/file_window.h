#pragma once
// Reading a file's bytes where they lie in the page cache, without copying
// them: a window of the file is mapped read-only, handed to a scan, and
// dropped again, so that only the window in hand counts as memory in use.
//
// A mapping meets the file as it is at each touch. If the file shrinks while
// it is mapped, touching a page past its new end raises SIGBUS, and checking
// the size first cannot help (the file may shrink between the check and the
// touch). So the scan runs under a guard: a SIGBUS on its own thread while it
// runs ends the scan and the window reports failure, and the caller reads the
// file instead. Any other SIGBUS ends the program (see ending_signals.h).

#include <cstddef>
#include <cstdint>
#include <span>

namespace inkpeek::platform {

// A scan of a mapped window's bytes. It must own nothing that needs destroying: a file
// that shrinks under it ends it where it stands.
using WindowScan = void (*)(std::span<const std::uint8_t> bytes, void* context);

// Runs `scan` over the bytes [offset, offset + length) of the open file `fd`,
// cut at the file's current end. False (and `scan` perhaps cut short) when the
// bytes cannot be mapped, lie past the end, or the file shrank during the scan.
bool ScanFileWindow(int fd, std::uint64_t offset, std::size_t length, WindowScan scan,
                    void* context);

// The same, with two scans of the same bytes at once: `scan` on this thread
// and `beside` on another (or on this one after `scan`, when no other thread
// has begun it by then). They share `context`; each must keep to its own part of it until
// both are done. False when either was cut short.
bool ScanFileWindowInTwo(int fd, std::uint64_t offset, std::size_t length, WindowScan scan,
                         WindowScan beside, void* context);

}  // namespace inkpeek::platform
