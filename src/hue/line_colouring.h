#pragma once
// The work of colouring one line: the line's base attribute, and the scan of
// one rule after another over the line's bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/attribute.h"
#include "base/numbers.h"
#include "hue/hue_rule.h"
#include "hue/non_printable_colour.h"
#include "hue/scan_window.h"
#include "hue/span_list.h"

namespace inkpeek::hue {

// The positions at which a rule tried its pattern, for looking inside a scan.
// Keeps the first kCapacity of them.
class AttemptTrace {
 public:
  static constexpr std::size_t kCapacity = 512;

  void Record(std::size_t position) {
    if (count_ < kCapacity) positions_[count_++] = static_cast<std::uint16_t>(position);
  }
  std::span<const std::uint16_t> Positions() const { return {positions_.data(), count_}; }

 private:
  std::array<std::uint16_t, kCapacity> positions_{};
  std::size_t count_ = 0;
};

class LineColouring {
 public:
  // `line` holds `length` bytes. The line ends at its first NUL byte, or after
  // `length` bytes, whichever comes first; no byte from `length` on is read.
  // `spans` covers the line; `base` is the attribute the line starts in.
  LineColouring(const std::uint8_t* line, std::uint16_t length, Attribute base, SpanList& spans,
                hue::NonPrintableColour& nonPrintable);

  // Scans the line with one rule and carries out its matches. Returns true
  // when the work on the line has ended: no later rule may be tried.
  bool TryRule(const HueRule& rule, LineNumber lineNumber, AttemptTrace* trace = nullptr);

  // The line's base attribute: the one it started in, unless a whole-line rule
  // has recoloured the line.
  Attribute BaseAttribute() const { return base_; }

 private:
  enum class AttemptResult { kNoMatch, kMatched, kLineDone };
  struct ScanStart {
    std::size_t Position;
    ScanWindow Window;
  };

  std::optional<ScanStart> FirstAttempt(const HueRule& rule) const;
  std::span<const std::uint8_t> TextEndingAfter(std::size_t position) const;
  AttemptResult ApplyMatch(const HueRule& rule, std::size_t start, std::size_t end,
                           ScanWindow& window);
  Attribute MatchColour(const HueRule& rule) const;

  const std::uint8_t* line_;
  std::size_t length_;
  std::size_t firstNul_;
  Attribute base_;
  SpanList& spans_;
  hue::NonPrintableColour& nonPrintable_;
};

}  // namespace inkpeek::hue
