#pragma once
// Colours one line by a rule table: tries the rules in table order and turns
// their matches into colour spans, a whole-line colour, or a colour for the
// line's non-printable characters.

#include <cstdint>

#include "base/attribute.h"
#include "base/numbers.h"
#include "hue/hue_rule_table.h"
#include "hue/non_printable_colour.h"
#include "hue/span_list.h"

namespace inkpeek::hue {

class RuleMatcher {
 public:
  // The table must outlive the matcher.
  explicit RuleMatcher(const HueRuleTable& table) : table_(&table) {}

  // `line` holds the line's `length` bytes, and nothing after them is read; the
  // line ends at its first NUL, or after them. `spans` must hold the line as
  // one span in `text`, as SpanList::Reset(length, text) leaves it. Fills
  // `spans`, may switch `nonPrintable` on (never off), and returns the line's
  // base attribute: `text`, unless a whole-line rule recoloured the line.
  // Never allocates.
  Attribute HueLine(const std::uint8_t* line, std::uint16_t length, LineNumber lineNumber,
                    Attribute text, SpanList& spans, hue::NonPrintableColour& nonPrintable) const;

 private:
  const HueRuleTable* table_;
};

}  // namespace inkpeek::hue
