/*
 * Checks how HueRuleTable::Load reads a table of rule records and how it rejects a broken one.
 * TableBytes, Record and TableOf from hue_test_support.h build the good tables, and the rejection
 * cases spell out their bytes by hand. A table starts with a 4-byte header: the rule count as two
 * little-endian bytes, then the offset of the first record. Each record is its length byte, six
 * field bytes and the pattern. Records follow each other and are found by stepping through the
 * length bytes.
 */
#include "hue/hue_rule_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hue_test_support.h"

namespace inkpeek::hue {
namespace {

using testing::RuleFields;
using testing::TableBytes;

TEST(HueRuleTableTest, TableWithoutRulesIsValid) {
  std::string error;
  // TableBytes({}) gives {0, 0, 4, 0}: no rules, and the first record's offset equals the table's
  // end. An offset of 9 in a 4-byte table is rejected further down.
  const std::optional<HueRuleTable> table = HueRuleTable::Load(TableBytes({}), &error);
  ASSERT_TRUE(table.has_value()) << error;
  EXPECT_TRUE(table->Empty());
  EXPECT_EQ(table->RuleCount(), 0u);
}

TEST(HueRuleTableTest, ReadsEveryFieldOfARecord) {
  // The record under test is the second one, so Rule(1) can only be found by stepping over the
  // first record's length of 8 to offset 12.
  const HueRuleTable table = testing::TableOf({{.pattern = {'a'}},
                                               {.lineLimit = 5,
                                                .flags = 0x89,
                                                .column = 3,
                                                .window = 100,
                                                .minRemaining = 4,
                                                .attribute = 0xF3,
                                                .pattern = {'K', 0xF8, 0xC8}}});
  ASSERT_EQ(table.RuleCount(), 2u);
  const HueRule rule = table.Rule(1);
  // The record length is 7 header bytes plus the 3 pattern bytes.
  EXPECT_EQ(rule.length, 10);
  EXPECT_EQ(rule.lineLimit, 5);
  EXPECT_EQ(rule.flags, 0x89);
  EXPECT_TRUE(rule.Has(RuleFlag::SkipBlanks));
  EXPECT_TRUE(rule.Has(RuleFlag::KeepScanning));
  EXPECT_FALSE(rule.Has(RuleFlag::Anchored));
  EXPECT_EQ(rule.column, 3);
  EXPECT_EQ(rule.window, 100);
  EXPECT_EQ(rule.minRemaining, 4);
  EXPECT_EQ(rule.attribute, 0xF3);
  EXPECT_EQ(std::vector<std::uint8_t>(rule.pattern.begin(), rule.pattern.end()),
            (std::vector<std::uint8_t>{'K', 0xF8, 0xC8}));
}

TEST(HueRuleTableTest, FirstRecordMayStandAfterAGapAndTheTableMayRunOn) {
  // The count is 1 and the first record sits at offset 6. The two bytes before the record and the
  // one byte after its 8 bytes are never read as rules.
  const std::vector<std::uint8_t> bytes{1, 0, 6, 0, 0xEE, 0xEE, 8, 0, 0, 0, 0, 0, 0x1E, 'a', 0xEE};
  const std::optional<HueRuleTable> table = HueRuleTable::Load(bytes);
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->RuleCount(), 1u);
  EXPECT_EQ(table->Rule(0).attribute, 0x1E);
  EXPECT_EQ(table->Rule(0).pattern.size(), 1u);
}

TEST(HueRuleTableTest, CopyKeepsItsOwnRecords) {
  std::optional<HueRuleTable> original = testing::TableOf({{.attribute = 0x1E, .pattern = {'a'}}});
  const HueRuleTable copy = *original;
  // The copy's rule is read only after the original is destroyed. The copy must therefore hold
  // records of its own, not point into the original's bytes.
  original.reset();
  EXPECT_EQ(copy.Rule(0).attribute, 0x1E);
  EXPECT_EQ(copy.Rule(0).pattern[0], 'a');
}

struct RejectionCase {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
  // Each case matches only this part of the message, so it does not fix the wording of the whole
  // message.
  std::string Reason;  // a part of the error message
  friend void PrintTo(const RejectionCase& c, std::ostream* out) { *out << c.Name; }
};

class RejectionTest : public ::testing::TestWithParam<RejectionCase> {};

TEST_P(RejectionTest, SaysWhyTheTableIsBroken) {
  std::string error;
  EXPECT_FALSE(HueRuleTable::Load(GetParam().Bytes, &error).has_value());
  EXPECT_NE(error.find(GetParam().Reason), std::string::npos) << "error: " << error;
}

// Takes `a` by value and appends to it, so the shared header constants stay unchanged.
std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One rule, first record straight after the header at offset 4.
const std::vector<std::uint8_t> kOneRuleHeader{1, 0, 4, 0};
const std::vector<std::uint8_t> kTwoRulesHeader{2, 0, 4, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectionTest,
    ::testing::Values(
        RejectionCase{"NoBytes", {}, "table of 0 bytes is shorter than its 4-byte header"},
        RejectionCase{"HalfAHeader", {0, 0, 4}, "shorter than its 4-byte header"},
        RejectionCase{
            "FirstRecordInsideTheHeader", {0, 0, 2, 0}, "offset 2 lies inside the header"},
        RejectionCase{"FirstRecordPastTheEnd", {0, 0, 9, 0}, "offset 9 lies past the table's end"},
        RejectionCase{"MissingRecord", kOneRuleHeader, "rule 0 at offset 4: record starts past"},
        RejectionCase{"RecordOfSevenBytes", Concat(kOneRuleHeader, {7, 0, 0, 0, 0, 0, 0}),
                      "record length 7 is below the minimum of 8"},
        RejectionCase{"RecordOfNoBytes", Concat(kOneRuleHeader, {0, 0, 0, 0, 0, 0, 0, 'a'}),
                      "record length 0 is below the minimum of 8"},
        RejectionCase{"RecordRunsPastTheEnd", Concat(kOneRuleHeader, {10, 0, 0, 0, 0, 0, 0, 'a'}),
                      "record of 10 bytes runs past the table's end (12 bytes)"},
        RejectionCase{"SecondRecordRunsPastTheEnd",
                      Concat(kTwoRulesHeader, {8, 0, 0, 0, 0, 0, 0, 'a', 9, 0, 0, 0, 0, 0, 0, 'b'}),
                      "rule 1 at offset 12: record of 9 bytes runs past"},
        RejectionCase{"AnyCharWithoutCount",
                      Concat(kOneRuleHeader, {9, 0, 0, 0, 0, 0, 0, 'a', 0xF0}),
                      "element F0h at pattern byte 1 has no count byte inside the record"},
        RejectionCase{"CharClassWithoutCount", Concat(kOneRuleHeader, {8, 0, 0, 0, 0, 0, 0, 0xF8}),
                      "element F8h at pattern byte 0 has no count byte"},
        // The next record's length byte follows, but it is not this record's count.
        RejectionCase{
            "CountByteInTheNextRecord",
            Concat(kTwoRulesHeader, {8, 0, 0, 0, 0, 0, 0, 0xF4, 8, 0, 0, 0, 0, 0, 0, 'b'}),
            "rule 0 at offset 4: element F4h at pattern byte 0 has no count byte"},
        RejectionCase{"AnyCharCountOfZero", Concat(kOneRuleHeader, {9, 0, 0, 0, 0, 0, 0, 0xF0, 0}),
                      "element F0h at pattern byte 0 has a count of 0"},
        RejectionCase{"CharClassCountOfZero",
                      Concat(kOneRuleHeader, {12, 0, 0, 0, 0, 0, 0, 'a', 0xF1, 1, 0xFF, 0}),
                      "element FFh at pattern byte 3 has a count of 0"}),
    [](const auto& info) { return info.param.Name; });

TEST(HueRuleTableTest, CharClassCodeAsCountIsNotAnElement) {
  // F1h here is the count of the AnyChar element, not a class element of its own.
  const std::optional<HueRuleTable> table =
      HueRuleTable::Load(Concat(kOneRuleHeader, {9, 0, 0, 0, 0, 0, 0, 0xF0, 0xF1}));
  EXPECT_TRUE(table.has_value());
}

}  // namespace
}  // namespace inkpeek::hue
