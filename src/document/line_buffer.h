#pragma once
// The bytes of the viewed file read ahead of the lines handed out: large
// reads, so that a big file costs few system calls, while the pieces a
// caller sees stay 4,096 bytes at most.

#include <cstddef>
#include <cstdint>

#include "document/line_ends.h"
#include "document/short_lines.h"
#include "document/text_encoding.h"
#include "platform/allocator.h"

namespace inkpeek::document {

inline constexpr std::size_t kMaxLinePiece = 4096;
inline constexpr std::size_t kLineBufferSize = 64 * 1024;
static_assert(kLineBufferSize >= kLineEndsSample,
              "one read must take in what the line ends are decided by");

struct LineBuffer {
  platform::MemoryBlock Storage;
  std::size_t Position = 0;  // first unread byte
  std::size_t Count = 0;     // unread bytes
  FileOffset Offset = 0;     // file offset of the first unread byte
  bool Ended = false;        // the last refill came back short
  std::uint16_t ReadError = 0;
  std::uint64_t LinesRead = 0;
  LineEnds Ends = LineEnds::kDos;
  TextEncoding Encoding = TextEncoding::kCodePage;
  bool WindowStalled = false;  // the last window passed nothing; read until lines are short again
};

// How the line reader cuts long lines in a file of these line ends and this
// encoding: the fast scans must cut them the same way.
inline PieceRule PiecesOf(LineEnds ends, TextEncoding encoding) {
  return {kMaxLinePiece, TakesCarriageReturnBefore(ends), encoding == TextEncoding::kUtf8};
}

}  // namespace inkpeek::document
