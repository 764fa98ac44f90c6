#include "document/line_ends.h"

#include <algorithm>
#include <cstring>

namespace inkpeek::document {

LineEnds DecideLineEnds(std::span<const std::uint8_t> head) {
  const std::size_t length = std::min(head.size(), kLineEndsSample);
  const bool anyCr = std::memchr(head.data(), kCarriageReturn, length) != nullptr;
  const bool anyLf = std::memchr(head.data(), kLineFeed, length) != nullptr;
  return anyLf && !anyCr ? LineEnds::kUnix : LineEnds::kDos;
}

}  // namespace inkpeek::document
