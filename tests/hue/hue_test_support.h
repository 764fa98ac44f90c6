/*
 * Helps the hue tests by building rule tables from their fields and by running the colouring code
 * on one line. TableOf and Record produce bytes in the layout HueRuleTable::Load reads. ColourLine
 * runs RuleMatcher::HueLine over a line and sums up the spans it leaves as text. Attempts runs a
 * single rule through LineColouring::TryRule and returns the positions it tried.
 */
#pragma once
// Small rule tables made by a test, and the colours of a line written the way
// people read them: "0-2:F0 2-3:FC 3-8:F0".

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "document/view_position.h"
#include "hue/hue_rule.h"
#include "hue/hue_rule_table.h"
#include "hue/line_colouring.h"
#include "hue/non_printable_colour.h"
#include "hue/rule_matcher.h"
#include "hue/span_list.h"

namespace inkpeek::hue::testing {

template <typename... Flags>
constexpr std::uint8_t FlagBits(Flags... flags) {
  // ORs each flag into one byte. With no flags the fold leaves 0.
  return static_cast<std::uint8_t>((0 | ... | static_cast<std::uint8_t>(flags)));
}

// The fields of one record; the length is worked out from the pattern.
struct RuleFields {
  std::uint8_t lineLimit = 0;
  std::uint8_t flags = 0;
  std::uint8_t column = 0;
  std::uint8_t window = 0;
  std::uint8_t minRemaining = 0;
  Attribute attribute = 0;
  std::vector<std::uint8_t> pattern;
};

inline std::vector<std::uint8_t> Record(const RuleFields& rule) {
  // The length byte counts the 7 header bytes and the pattern. It is cast to one byte, as the
  // record layout holds it.
  std::vector<std::uint8_t> record{
      static_cast<std::uint8_t>(HueRule::kHeaderSize + rule.pattern.size()),
      rule.lineLimit,
      rule.flags,
      rule.column,
      rule.window,
      rule.minRemaining,
      rule.attribute};
  record.insert(record.end(), rule.pattern.begin(), rule.pattern.end());
  return record;
}

inline std::vector<std::uint8_t> TableBytes(const std::vector<RuleFields>& rules) {
  // The count is written low byte first. The first record comes straight after the header at
  // offset 4, and the records are packed with no gaps.
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(rules.size()),
                                  static_cast<std::uint8_t>(rules.size() >> 8), 4, 0};
  for (const RuleFields& rule : rules) {
    const std::vector<std::uint8_t> record = Record(rule);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

inline HueRuleTable TableOf(const std::vector<RuleFields>& rules) {
  // value() throws if Load rejects the bytes, so a test that builds a broken table fails at once.
  return HueRuleTable::Load(TableBytes(rules)).value();
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

inline std::string Hex(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // Two upper-case digits; for example, 0x0B gives "0B".
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

inline std::string Describe(const SpanList& spans) {
  std::string text;
  // A span stores only its end, so each span's start is the previous span's end, and the first
  // starts at 0. For example, ends 4 and 9 give "0-4:… 4-9:…".
  unsigned start = 0;
  for (const ColourSpan& span : spans.Spans()) {
    if (!text.empty()) text += ' ';
    text += std::to_string(start) + '-' + std::to_string(span.end) + ':' + Hex(span.attribute);
    start = span.end;
  }
  return text;
}

// What HueLine left behind for one line.
struct Colouring {
  std::string Spans;
  std::string Base;
  std::string NonPrintable;  // "off", or the attribute it was switched on with

  bool operator==(const Colouring&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Colouring& c) {
    return out << "{spans " << c.Spans << ", base " << c.Base << ", non-printable "
               << c.NonPrintable << "}";
  }
};

inline Colouring ColourLine(const HueRuleTable& table, std::string_view line, LineNumber lineNumber,
                            Attribute text = 0xF0) {
  std::string buffer(line);  // keeps the NUL that ends the line
  SpanList spans;
  // Before any rule runs, the whole line starts as one span in the text colour.
  spans.Reset(static_cast<std::uint16_t>(line.size()), text);
  hue::NonPrintableColour nonPrintable;
  const Attribute base = RuleMatcher(table).HueLine(
      reinterpret_cast<const std::uint8_t*>(buffer.c_str()),
      static_cast<std::uint16_t>(line.size()), lineNumber, text, spans, nonPrintable);
  // Base is the attribute HueLine returns. NonPrintable is reported only when the colouring
  // switched it on.
  return {Describe(spans), Hex(base), nonPrintable.On ? Hex(nonPrintable.Attr) : "off"};
}

// The positions at which one rule tries its pattern on a line.
inline std::vector<std::uint16_t> Attempts(const RuleFields& fields, std::string_view line,
                                           LineNumber lineNumber = 0) {
  const HueRuleTable table = TableOf({fields});
  std::string buffer(line);
  SpanList spans;
  spans.Reset(static_cast<std::uint16_t>(line.size()), 0xF0);
  hue::NonPrintableColour nonPrintable;
  LineColouring colouring(reinterpret_cast<const std::uint8_t*>(buffer.c_str()),
                          static_cast<std::uint16_t>(line.size()), 0xF0, spans, nonPrintable);
  // TryRule records in the trace each position where it tried the pattern.
  AttemptTrace trace;
  // Only the table's one rule is tried, on its own, without HueLine's pass over every rule.
  colouring.TryRule(table.Rule(0), lineNumber, &trace);
  return {trace.Positions().begin(), trace.Positions().end()};
}

}  // namespace inkpeek::hue::testing
