/*
 * Colours one line by trying each table rule in order through one LineColouring, and stops at the
 * first rule that ends the line's work.
 */
#include "hue/rule_matcher.h"

#include "hue/line_colouring.h"

namespace inkpeek::hue {

Attribute RuleMatcher::HueLine(const std::uint8_t* line, std::uint16_t length,
                               LineNumber lineNumber, Attribute text, SpanList& spans,
                               hue::NonPrintableColour& nonPrintable) const {
  LineColouring colouring(line, length, text, spans, nonPrintable);
  for (std::size_t index = 0; index < table_->RuleCount(); ++index) {
    if (colouring.TryRule(table_->Rule(index), lineNumber)) break;
  }
  // Changed only by a whole-line rule.
  return colouring.BaseAttribute();
}

}  // namespace inkpeek::hue
