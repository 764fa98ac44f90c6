// Cost of colouring one line with HueLine: the lines of ordinary documents,
// and lines built to keep rules scanning as long as they can.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hue/hue_rule_table.h"
#include "hue/non_printable_colour.h"
#include "hue/rule_matcher.h"
#include "hue/shipped_rules.h"
#include "hue/span_list.h"

namespace {

using inkpeek::LineNumber;
using namespace inkpeek::hue;

constexpr inkpeek::Attribute kText = 0xF0;

struct SampleLine {
  std::string Text;
  LineNumber Number;
};

// Colours `lines` one after another, as the renderer draws a page.
void ColourLines(benchmark::State& state, const HueRuleTable& table,
                 const std::vector<SampleLine>& lines) {
  const RuleMatcher matcher(table);
  SpanList spans;
  inkpeek::hue::NonPrintableColour nonPrintable;
  std::size_t next = 0;
  for (auto _ : state) {
    const SampleLine& line = lines[next];
    next = next + 1 == lines.size() ? 0 : next + 1;
    const auto length = static_cast<std::uint16_t>(line.Text.size());
    spans.Reset(length, kText);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.Text.c_str());
    benchmark::DoNotOptimize(
        matcher.HueLine(bytes, length, line.Number, kText, spans, nonPrintable));
    nonPrintable.SwitchOff();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

const std::vector<SampleLine> kDocumentLines{
    {"1. Introduction", 3},
    {"   1.2 Scope of this document", 40},
    {"This is an ordinary line of prose, the kind most of a document is made of.", 120},
    {"  * an item of a bulleted list, long enough to wrap past the margin", 121},
    {"a) first choice", 122},
    {"", 123},
    {"\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", 124},
    {"\xBA Boxed text between two vertical lines \xBA", 125},
    {" \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", 126},
    {"> a quoted line of an earlier message", 127},
    {"Example of use: start the program with the name of a file.", 128},
    {"\tIndented by a tab, then text that goes on for a while.", 129},
    {"12. Text further down the document", 300},
    {"\x0CPage 7", 301},
};

void BM_DocumentLines(benchmark::State& state) {
  static const HueRuleTable kTable = ShippedHueRules();
  ColourLines(state, kTable, kDocumentLines);
}
BENCHMARK(BM_DocumentLines);

void BM_ProseLine(benchmark::State& state) {
  static const HueRuleTable kTable = ShippedHueRules();
  ColourLines(state, kTable, {{kDocumentLines[2].Text, 500}});
}
BENCHMARK(BM_ProseLine);

std::string Repeat(const std::string& piece, std::size_t length) {
  std::string text;
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

// The longest piece the reader delivers, in the first lines, where the most
// shipped rules apply and their windows are widest.
void BM_LongLineInTheFirstLines(benchmark::State& state) {
  static const HueRuleTable kTable = ShippedHueRules();
  ColourLines(state, kTable, {{Repeat("KELP kelp \xB0 \xB1 12.3 ", 4096), 2}});
}
BENCHMARK(BM_LongLineInTheFirstLines);

// Program names and shade pairs until the span list is full.
void BM_ManyMatchesInTheFirstLines(benchmark::State& state) {
  static const HueRuleTable kTable = ShippedHueRules();
  ColourLines(state, kTable,
              {{Repeat("KELPMARK \xB0\xB0 \xB1\xB1 \xB2\xB2 ", 200), 1},
               {"xy \xB0\xB0\xB0\xB0 " + Repeat("\xB0\xB0 ", 27) + "\xB1\xB1", 6}});
}
BENCHMARK(BM_ManyMatchesInTheFirstLines);

// Rules with no window scan a 4,096-byte line to its end, each attempt failing
// only at the pattern's last element.
void BM_UnlimitedRulesOnALongLine(benchmark::State& state) {
  std::vector<std::uint8_t> bytes{4, 0, 4, 0};
  for (std::uint8_t last : {'b', 'c', 'd', 'e'}) {
    const std::vector<std::uint8_t> record{15,  0,   0x80, 0,   0,   0,   0x1E, 'a',
                                           'a', 'a', 'a',  'a', 'a', 'a', last};
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  static const HueRuleTable kTable = HueRuleTable::Load(bytes).value();
  ColourLines(state, kTable, {{std::string(4096, 'a'), 500}});
}
BENCHMARK(BM_UnlimitedRulesOnALongLine);

}  // namespace
