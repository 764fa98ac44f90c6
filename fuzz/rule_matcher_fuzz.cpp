// An arbitrary rule table and an arbitrary line through HueLine. The input is
// a 16-bit little-endian table size, the text attribute, the table bytes and
// then the line. A table that Load rejects is fine; one it accepts must colour
// any line without reading or writing outside the line, the table or the span
// buffers, and must leave a span list that covers the line. The line is also
// coloured by the shipped rules.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "hue/hue_rule_table.h"
#include "hue/non_printable_colour.h"
#include "hue/rule_matcher.h"
#include "hue/shipped_rules.h"
#include "hue/span_list.h"

namespace {

using namespace inkpeek;
using namespace inkpeek::hue;

constexpr std::size_t kLongestLine = 4096;
constexpr LineNumber kLineNumbers[] = {0, 5, 95, LineNumber{std::uint64_t{1} << 40}};

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckCoversTheLine(const SpanList& spans, std::uint16_t length) {
  const std::span<const ColourSpan> list = spans.Spans();
  Check(!list.empty() && list.size() <= SpanList::kCapacity);
  Check(list.back().end == length);
  std::uint16_t previous = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Check(list[i].end > previous || (list.size() == 1 && length == 0));
    previous = list[i].end;
  }
}

// `line` is exactly the line's bytes, with nothing after them; `terminated`
// adds the NUL the reader puts there.
void ColourEveryWay(const HueRuleTable& table, std::span<const std::uint8_t> line, Attribute text) {
  const auto length = static_cast<std::uint16_t>(line.size());
  for (bool terminated : {true, false}) {
    const std::size_t room = line.size() + (terminated ? 1 : 0);
    auto buffer = std::make_unique<std::uint8_t[]>(room);
    if (!line.empty()) std::memcpy(buffer.get(), line.data(), line.size());
    if (terminated) buffer[line.size()] = 0;
    for (LineNumber number : kLineNumbers) {
      SpanList spans;
      spans.Reset(length, text);
      hue::NonPrintableColour nonPrintable;
      const Attribute base =
          RuleMatcher(table).HueLine(buffer.get(), length, number, text, spans, nonPrintable);
      CheckCoversTheLine(spans, length);
      Check(base == text || base == spans.Spans()[0].attribute);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t tableSize = std::min<std::size_t>(data[0] | data[1] << 8, size - 3);
  const Attribute text = data[2];
  const std::span<const std::uint8_t> table(data + 3, tableSize);
  std::span<const std::uint8_t> line(data + 3 + tableSize, size - 3 - tableSize);
  if (line.size() > kLongestLine) line = line.first(kLongestLine);

  static const HueRuleTable kShipped = ShippedHueRules();
  ColourEveryWay(kShipped, line, text);
  if (const std::optional<HueRuleTable> loaded = HueRuleTable::Load(table)) {
    ColourEveryWay(*loaded, line, text);
  }
  return 0;
}
