#pragma once
// The colours of one line as a list of spans, each ending where the next
// begins. Two fixed buffers take turns: an insertion builds the new list in the
// spare one, so colouring a line never allocates.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/attribute.h"

namespace inkpeek::hue {

struct ColourSpan {
  std::uint16_t end = 0;  // just past the span's last byte; the span starts where the previous ends
  Attribute attribute = 0;

  bool operator==(const ColourSpan&) const = default;
};

class SpanList {
 public:
  static constexpr std::size_t kCapacity = 22;

  // One span: the whole line in `attribute`.
  void Reset(std::uint16_t lineLength, Attribute attribute);

  // Paints the bytes from `start` up to `end` in `attribute`, splitting the
  // spans it falls into and dropping the ones it covers. The part of the range
  // beyond the line is ignored. Returns false, and leaves the list as it was,
  // when the new list would need more than kCapacity entries.
  bool InsertSpan(std::uint16_t start, std::uint16_t end, Attribute attribute);

  // Recolours the first span, which is the whole line until an insertion splits it.
  void SetFirstAttribute(Attribute attribute) { Current()[0].attribute = attribute; }

  std::span<const ColourSpan> Spans() const { return {Current().data(), count_}; }
  std::size_t Count() const { return count_; }
  bool Full() const { return count_ == kCapacity; }
  std::uint16_t LineLength() const { return Current()[count_ - 1].end; }

 private:
  using Buffer = std::array<ColourSpan, kCapacity>;

  Buffer& Current() { return buffers_[current_]; }
  const Buffer& Current() const { return buffers_[current_]; }

  std::array<Buffer, 2> buffers_{};
  std::size_t current_ = 0;
  std::size_t count_ = 1;
};

}  // namespace inkpeek::hue
