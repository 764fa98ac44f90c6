/*
 * Sorts each LF in the sample into a CR LF pair or a lone LF, in one memchr sweep.
 */
#include "document/line_ends.h"

#include <algorithm>
#include <cstring>

namespace inkpeek::document {

LineEnds DecideLineEnds(std::span<const std::uint8_t> head) {
  const std::size_t length = std::min(head.size(), kLineEndsSample);
  const std::uint8_t* const bytes = head.data();
  std::size_t crLfPairs = 0;
  std::size_t loneLineFeeds = 0;
  for (const std::uint8_t* at = bytes; length > 0;) {
    const auto* lf = static_cast<const std::uint8_t*>(
        std::memchr(at, kLineFeed, static_cast<std::size_t>(bytes + length - at)));
    if (lf == nullptr) break;
    // An LF at the very first byte has nothing before it and counts as lone.
    if (lf > bytes && lf[-1] == kCarriageReturn) {
      ++crLfPairs;
    } else {
      ++loneLineFeeds;
    }
    at = lf + 1;
  }
  // A tie, such as 3 pairs and 3 lone LFs, or no LF at all, keeps the DOS rule.
  return loneLineFeeds > crLfPairs ? LineEnds::kUnix : LineEnds::kDos;
}

}  // namespace inkpeek::document
