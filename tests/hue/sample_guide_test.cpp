// The user's guide that ships in samples/: a DOS text file that shows off what
// the viewer does, so every colouring rule the program carries must find work
// in it, and its table of contents must lead L to each chapter.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "commands/find_commands.h"
#include "hue/hue_rule_table.h"
#include "hue/non_printable_colour.h"
#include "hue/rule_matcher.h"
#include "hue/shipped_rules.h"
#include "hue/span_list.h"
#include "support/fixture_files.h"

namespace inkpeek::hue {
namespace {

constexpr Attribute kText = 0xF0;
constexpr std::size_t kRowsPerPage = 23;
constexpr std::size_t kTabSize = 8;
constexpr std::size_t kWidestLine = 79;

std::string ReadGuide() {
  return testing::ReadFile(INKPEEK_SOURCE_DIR "/samples/GUIDE.TXT");
}

// The guide's lines without their ends, with the offset where each begins.
struct Guide {
  std::string Bytes;
  std::vector<std::string> Lines;
  std::vector<std::size_t> Starts;
  bool EveryLineEndsInCrLf = true;
};

Guide LoadGuide() {
  Guide guide{ReadGuide(), {}, {}};
  std::size_t start = 0;
  while (start < guide.Bytes.size()) {
    const std::size_t cr = guide.Bytes.find('\r', start);
    if (cr == std::string::npos || guide.Bytes.compare(cr, 2, "\r\n") != 0) {
      guide.EveryLineEndsInCrLf = false;
      break;
    }
    guide.Starts.push_back(start);
    guide.Lines.push_back(guide.Bytes.substr(start, cr - start));
    if (guide.Lines.back().find('\n') != std::string::npos) guide.EveryLineEndsInCrLf = false;
    start = cr + 2;
  }
  return guide;
}

const Guide& TheGuide() {
  static const Guide kGuide = LoadGuide();
  return kGuide;
}

std::size_t ExpandedWidth(const std::string& line) {
  std::size_t column = 0;
  for (const char c : line) column = c == '\t' ? column + kTabSize - column % kTabSize : column + 1;
  return column;
}

// A table that holds only the shipped rule `index`.
HueRuleTable OneRuleTable(std::size_t index) {
  const std::span<const std::uint8_t> shipped = ShippedHueTableBytes();
  std::size_t offset = shipped[2] | (shipped[3] << 8);
  for (std::size_t i = 0; i < index; ++i) offset += shipped[offset];
  std::vector<std::uint8_t> bytes{1, 0, 4, 0};
  bytes.insert(bytes.end(), shipped.begin() + offset, shipped.begin() + offset + shipped[offset]);
  return HueRuleTable::Load(bytes).value();
}

// Whether the table does anything at all to the line.
bool Colours(const HueRuleTable& table, const std::string& line, LineNumber lineNumber) {
  SpanList spans;
  const auto length = static_cast<std::uint16_t>(line.size());
  spans.Reset(length, kText);
  hue::NonPrintableColour nonPrintable;
  const Attribute base =
      RuleMatcher(table).HueLine(reinterpret_cast<const std::uint8_t*>(line.c_str()), length,
                                 lineNumber, kText, spans, nonPrintable);
  const ColourSpan untouched{length, kText};
  return base != kText || nonPrintable.On || spans.Count() != 1 || spans.Spans()[0] != untouched;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; });
  return text;
}

std::string SearchTextOf(const std::string& topLine) {
  std::array<std::uint8_t, 80> text{};
  const std::size_t length = commands::TopLineSearchText(
      reinterpret_cast<const std::uint8_t*>(topLine.data()), topLine.size(), text.data());
  return {text.begin(), text.begin() + length};
}

std::size_t LineAt(const Guide& guide, std::size_t offset) {
  return std::upper_bound(guide.Starts.begin(), guide.Starts.end(), offset) - guide.Starts.begin() -
         1;
}

TEST(SampleGuideTest, IsADosTextFileOfManyPages) {
  const Guide& guide = TheGuide();
  EXPECT_TRUE(guide.EveryLineEndsInCrLf);
  EXPECT_GT(guide.Lines.size(), 10 * kRowsPerPage);
  for (std::size_t i = 0; i < guide.Lines.size(); ++i) {
    EXPECT_LE(ExpandedWidth(guide.Lines[i]), kWidestLine) << "line " << i;
  }
}

TEST(SampleGuideTest, GivesEveryShippedRuleALineToColour) {
  const Guide& guide = TheGuide();
  ASSERT_FALSE(guide.Lines.empty());
  const std::size_t ruleCount = ShippedHueRules().RuleCount();
  for (std::size_t rule = 0; rule < ruleCount; ++rule) {
    const HueRuleTable table = OneRuleTable(rule);
    bool used = false;
    for (std::size_t i = 0; i < guide.Lines.size() && !used; ++i) {
      used = Colours(table, guide.Lines[i], i);
    }
    EXPECT_TRUE(used) << "shipped rule " << rule << " colours no line of the guide";
  }
}

// L searches, case-insensitively, for the top line's text cut before its dot
// leader, from the line after the top line on. The first hit of each contents
// entry must be its heading, on the page the entry names.
TEST(SampleGuideTest, ContentsEntriesLeadTheTopLineSearchToTheirHeadings) {
  const Guide& guide = TheGuide();
  const std::string folded = Upper(guide.Bytes);
  std::size_t entries = 0;
  for (std::size_t i = 0; i < guide.Lines.size(); ++i) {
    const std::string& line = guide.Lines[i];
    if (line.find(" ....") == std::string::npos) continue;
    ++entries;
    const std::string wanted = Upper(SearchTextOf(line));
    ASSERT_FALSE(wanted.empty()) << "line " << i;
    const std::size_t hit = folded.find(wanted, guide.Starts[i] + line.size() + 2);
    ASSERT_NE(hit, std::string::npos) << wanted;
    const std::size_t heading = LineAt(guide, hit);
    const std::string& found = guide.Lines[heading];
    EXPECT_EQ(Upper(found.substr(found.find_first_not_of(' '))), wanted)
        << wanted << " first found on line " << heading;
    const std::size_t page = std::stoul(line.substr(line.find_last_of('.') + 1));
    EXPECT_EQ(heading / kRowsPerPage + 1, page) << wanted;
  }
  EXPECT_GE(entries, 10u);
}

}  // namespace
}  // namespace inkpeek::hue
