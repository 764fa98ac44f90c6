#include "hue/span_list.h"

#include <algorithm>

namespace inkpeek::hue {
namespace {

// Appends entries to a buffer, refusing any that would not fit.
class SpanWriter {
 public:
  explicit SpanWriter(std::array<ColourSpan, SpanList::kCapacity>& buffer) : buffer_(buffer) {}

  bool Add(ColourSpan span) {
    if (count_ == buffer_.size()) return false;
    buffer_[count_++] = span;
    return true;
  }
  std::size_t Count() const { return count_; }

 private:
  std::array<ColourSpan, SpanList::kCapacity>& buffer_;
  std::size_t count_ = 0;
};

}  // namespace

void SpanList::Reset(std::uint16_t lineLength, Attribute attribute) {
  Current()[0] = {lineLength, attribute};
  count_ = 1;
}

bool SpanList::InsertSpan(std::uint16_t start, std::uint16_t end, Attribute attribute) {
  end = std::min(end, LineLength());
  if (start >= end) return true;

  const Buffer& from = Current();
  SpanWriter to(buffers_[current_ ^ 1]);
  std::size_t next = 0;
  std::uint16_t copiedEnd = 0;
  // Spans wholly before the match stay as they are. One of the spans ends
  // past `start`, since the list covers the whole line.
  for (; from[next].end <= start; ++next) {
    to.Add(from[next]);
    copiedEnd = from[next].end;
  }
  // The span that holds `start` keeps its part before the match.
  if (copiedEnd < start && !to.Add({start, from[next].attribute})) return false;
  if (!to.Add({end, attribute})) return false;
  while (next < count_ && from[next].end <= end) ++next;
  // The first span left keeps only its part after the match.
  for (; next < count_; ++next) {
    if (!to.Add(from[next])) return false;
  }
  current_ ^= 1;
  count_ = to.Count();
  return true;
}

}  // namespace inkpeek::hue
