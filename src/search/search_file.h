#pragma once
// The one text search of the viewer: from a file's current position to its
// end, letters a to z matching their capitals, read in 64 KB windows straight
// through DOS (never through the line buffer). The find commands search the
// viewed file with it, and the settings write-back finds its marker with it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/allocator.h"
#include "platform/file_reading.h"

namespace inkpeek::search {

// Failure codes: both 16-bit halves of the 32-bit value alike, as DOS callers test them.
inline constexpr std::uint32_t kNotFound = 0xFFFFFFFF;
inline constexpr std::uint32_t kReadError = 0xFFFEFFFE;
// The work area was refused. No caller tells the failures apart, so this one
// has no value of its own.
inline constexpr std::uint32_t kNoWorkArea = 0;

// The work area: the pattern copy, then the window, then one byte never written.
inline constexpr std::size_t kWorkAreaSize = 0x10000;
// Where the file's bytes can be seen where they lie (see FileServices::ScanWindow), the
// search goes through mapped windows of this many bytes instead of reading windows.
inline constexpr std::size_t kMappedWindowBytes = 8 << 20;
// The longest pattern for which a window still advances: each window moves on
// by 65,536 - 2n bytes.
inline constexpr std::size_t kLongestPattern = 0x7FFF;

struct SearchResult {
  bool Found = false;
  // Found: offset of the match's first byte from the position the search
  // started at (0 = right there).
  FileOffset Offset = 0;
  // Not found: kNotFound, kReadError or kNoWorkArea.
  std::uint32_t Code = 0;

  explicit operator bool() const { return Found; }
};

// Looks for `pattern` from the file's current position. Afterwards the
// file stands wherever the last read left it; callers reposition it. An empty
// pattern, or one longer than kLongestPattern, is never found.
SearchResult SearchFile(platform::FileReading file, platform::Allocator& memory,
                        std::span<const std::uint8_t> pattern);

// Subtracts 20h from every byte 61h to 7Ah; bytes from 80h up stay as they are.
void UpperCaseBytes(std::uint8_t* area, std::size_t count);

// The offset of the first place where all of `pattern` lies inside `window`
// (both already upper-cased), or none. Nothing beyond the window is read.
std::optional<std::size_t> FindInWindow(std::span<const std::uint8_t> window,
                                        std::span<const std::uint8_t> pattern);

}  // namespace inkpeek::search
