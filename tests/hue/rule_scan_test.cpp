// How one rule scans a line: where attempts begin, how many it may make, and
// which lines it applies to.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hue_test_support.h"

namespace inkpeek::hue {
namespace {

using testing::Attempts;
using testing::ColourLine;
using testing::FlagBits;
using testing::RuleFields;
using testing::TableOf;
using Positions = std::vector<std::uint16_t>;

// SkipBlanks moves the first attempt past leading blanks. KeepScanning lets a rule go on after a
// match and lets later rules run.
constexpr std::uint8_t kSkip = FlagBits(RuleFlag::SkipBlanks);
constexpr std::uint8_t kKeep = FlagBits(RuleFlag::KeepScanning);

// Builds the leading indent for a case. A count of 0 gives an empty string.
std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

// Expected lists, in order, every position at which Attempts reports that the rule tried its
// pattern.
struct AttemptCase {
  std::string Name;
  RuleFields Rule;
  std::string Line;
  Positions Expected;
  friend void PrintTo(const AttemptCase& c, std::ostream* out) { *out << c.Name; }
};

class AttemptTest : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(AttemptTest, TriesThePatternAt) {
  EXPECT_EQ(Attempts(GetParam().Rule, GetParam().Line), GetParam().Expected);
}

// Positions are limited to the column through column + window - 1, here 2 to 5. SkipBlanks moves
// the start to the first non-blank when that lies later, so indent uses up the window: three
// blanks give 3, 4, 5 and six blanks give none.
const RuleFields kIndentedA{.flags = kSkip, .column = 2, .window = 4, .pattern = {'a'}};

// Window 0 lets attempts run to the line's end. minRemaining 3 on five bytes stops at 2, the last
// start that leaves three bytes. A column at or past the line's length gives no attempt. A line of
// only blanks and tabs gets none under SkipBlanks. An embedded NUL ends the line for starting
// points: "bb\0bb" is tried at 0 and 1 only, unless the column already lies past the NUL.
INSTANTIATE_TEST_SUITE_P(
    WindowAndIndent, AttemptTest,
    ::testing::Values(
        AttemptCase{"ThreeBlanksPassTheColumnByOne", kIndentedA, Blanks(3) + "bbbbbbbb", {3, 4, 5}},
        AttemptCase{"FiveBlanksLeaveOnePosition", kIndentedA, Blanks(5) + "bbbbbbbb", {5}},
        AttemptCase{"SixBlanksUseUpTheWindow", kIndentedA, Blanks(6) + "bbbbbbbb", {}},
        AttemptCase{"OneBlankStartsAtTheColumn", kIndentedA, Blanks(1) + "bbbbbbbb", {2, 3, 4, 5}},
        AttemptCase{"WithoutSkipBlanksTheColumnDecides",
                    {.column = 2, .window = 4, .pattern = {'a'}},
                    Blanks(6) + "bbb",
                    {2, 3, 4, 5}},
        AttemptCase{"WindowZeroRunsToTheEnd", {.pattern = {'a'}}, "bbbbb", {0, 1, 2, 3, 4}},
        AttemptCase{"OvershootWithoutAWindowIsFree",
                    {.flags = kSkip, .column = 1, .pattern = {'a'}},
                    Blanks(4) + "bb",
                    {4, 5}},
        AttemptCase{"AnchoredTriesOnce",
                    {.flags = FlagBits(RuleFlag::SkipBlanks, RuleFlag::Anchored),
                     .window = 3,
                     .pattern = {'a'}},
                    Blanks(2) + "bbbb",
                    {2}},
        AttemptCase{"AnchoredStillLimitsTheIndent",
                    {.flags = FlagBits(RuleFlag::SkipBlanks, RuleFlag::Anchored),
                     .window = 3,
                     .pattern = {'a'}},
                    Blanks(3) + "bbbb",
                    {}},
        AttemptCase{"AnchoredWithoutWindowTriesOnce",
                    {.flags = FlagBits(RuleFlag::Anchored), .pattern = {'a'}},
                    "bbbb",
                    {0}},
        AttemptCase{
            "MinRemainingEndsTheScan", {.minRemaining = 3, .pattern = {'a'}}, "bbbbb", {0, 1, 2}},
        AttemptCase{"ColumnAtTheLineEndMakesNoAttempt", {.column = 3, .pattern = {'a'}}, "bbb", {}},
        AttemptCase{
            "ColumnPastTheLineEndMakesNoAttempt", {.column = 9, .pattern = {'a'}}, "bbb", {}},
        AttemptCase{"ColumnJustInsideTheLine", {.column = 2, .pattern = {'a'}}, "bbb", {2}},
        AttemptCase{
            "BlanksOnlyLineIsNotForSkipBlanks", {.flags = kSkip, .pattern = {' '}}, " \t  ", {}},
        AttemptCase{"BlanksOnlyLineWithoutSkipBlanks", {.pattern = {'a'}}, " \t ", {0, 1, 2}},
        // Two characters matched at byte 0 use one position when they only switch
        // the non-printable colour on.
        AttemptCase{"ColourNonPrintableMatchUsesOnePosition",
                    {.flags = FlagBits(RuleFlag::ColourNonPrintable, RuleFlag::KeepScanning),
                     .window = 3,
                     .pattern = {'a', 'b'}},
                    "abbbbbbb",
                    {0, 2, 3}},
        AttemptCase{"PaintedMatchUsesItsLength",
                    {.flags = kKeep, .window = 3, .pattern = {'a', 'b'}},
                    "abbbbbbb",
                    {0, 2}},
        AttemptCase{
            "ScanGoesOnAfterTheMatch", {.flags = kKeep, .pattern = {'a', 'b'}}, "abxab", {0, 2, 3}},
        AttemptCase{"EmbeddedNulEndsTheLine", {.pattern = {'a'}}, std::string("bb\0bb", 5), {0, 1}},
        AttemptCase{"ColumnPastAnEmbeddedNul",
                    {.column = 3, .pattern = {'a'}},
                    std::string("bb\0bb", 5),
                    {3, 4}},
        AttemptCase{"SkipBlanksStopsAtAnEmbeddedNul",
                    {.flags = kSkip, .pattern = {'a'}},
                    std::string("  \0bb", 5),
                    {}}),
    [](const auto& info) { return info.param.Name; });

TEST(RuleScanTest, LineLimitKeepsARuleToTheFirstLines) {
  const RuleFields rule{.lineLimit = 5, .pattern = {'a'}};
  EXPECT_EQ(Attempts(rule, "b", 4), Positions{0});
  EXPECT_EQ(Attempts(rule, "b", 5), Positions{});
  EXPECT_EQ(Attempts(rule, "b", 65536 + 4), Positions{});
  EXPECT_EQ(Attempts({.pattern = {'a'}}, "b", LineNumber{std::uint64_t{1} << 40}), Positions{0});
}

// The buffer holds "abc" but the length passed is 2. The first rule's "abc" must fail rather than
// read the third byte. The second rule's 'a','b',0xF8 then succeeds because 0xF8 accepts the
// line's end, so bytes 0-2 take 2F.
TEST(RuleScanTest, LineEndsAtItsLengthWhateverFollows) {
  const HueRuleTable table =
      TableOf({{.flags = kKeep, .attribute = 0x1E, .pattern = {'a', 'b', 'c'}},
               {.attribute = 0x2F, .pattern = {'a', 'b', 0xF8, 1}}});
  const std::uint8_t buffer[] = {'a', 'b', 'c'};
  SpanList spans;
  // One span covering both bytes in 0x07, the same attribute HueLine is given, is the untouched
  // state the rules paint over.
  spans.Reset(2, 0x07);
  // Filled by HueLine; this test does not check it.
  hue::NonPrintableColour nonPrintable;
  RuleMatcher(table).HueLine(buffer, 2, 0, 0x07, spans, nonPrintable);
  EXPECT_EQ(testing::Describe(spans), "0-2:2F");
}

// Expected holds the spans as "start-end:attribute", the base attribute HueLine returns, and the
// non-printable colour or "off".
struct LineCase {
  std::string Name;
  std::vector<RuleFields> Rules;
  std::string Line;
  Attribute Text;
  testing::Colouring Expected;
  friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.Name; }
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, ColoursTheLine) {
  const LineCase& c = GetParam();
  EXPECT_EQ(ColourLine(TableOf(c.Rules), c.Line, 0, c.Text), c.Expected);
}

// A window of 5 with KeepScanning, so the window alone decides how many "ab" pairs get painted.
const RuleFields kPaintAb{.flags = kKeep, .window = 5, .attribute = 0x1E, .pattern = {'a', 'b'}};
// A window of 1 allows only position 0, where 0xF0 2 takes the first two bytes.
const RuleFields kFirstTwo{.flags = kKeep, .window = 1, .attribute = 0x1E, .pattern = {0xF0, 2}};

// A match uses as many window positions as its length and a failed attempt uses one. For
// "xabxabab" with window 5: x fails (1 used), ab at 1 (3), x fails (4), ab at 4 (6), and the
// window is spent. A match that starts inside the window may still run past it, as 1-8 shows.
INSTANTIATE_TEST_SUITE_P(
    WindowCounting, LineTest,
    ::testing::Values(
        LineCase{"PairsUseUpTheWindow",
                 {kPaintAb},
                 "abababab",
                 0x07,
                 {"0-2:1E 2-4:1E 4-6:1E 6-8:07", "07", "off"}},
        LineCase{"FailedAttemptsUseOnePosition",
                 {kPaintAb},
                 "xabxabab",
                 0x07,
                 {"0-1:07 1-3:1E 3-4:07 4-6:1E 6-8:07", "07", "off"}},
        LineCase{"LongerMatchesUseMorePositions",
                 {{.flags = kKeep, .window = 5, .attribute = 0x1E, .pattern = {'a', 'b', 'c'}}},
                 "abcabcabc",
                 0x07,
                 {"0-3:1E 3-6:1E 6-9:07", "07", "off"}},
        LineCase{"MatchRunsPastTheWindow",
                 {{.flags = kKeep, .window = 2, .attribute = 0x1E, .pattern = {'b', 0xF8, 9}}},
                 "abcdefgh",
                 0x07,
                 {"0-1:07 1-8:1E", "07", "off"}}),
    [](const auto& info) { return info.param.Name; });

// The attribute's high nibble is the background and the low nibble is the foreground. On a 0x70
// line a 0x1E rule gives 1E as stored, 7E with RuleForeground, and 77 with HideText. A WholeLine
// match returns its attribute as the base. With ColourNonPrintable the spans stay 70 and the
// colour becomes 73. After kFirstTwo paints 0-2, a WholeLine match returns base 74 and recolours
// that span to 74, while 2-6 keeps 70.
INSTANTIATE_TEST_SUITE_P(
    Colours, LineTest,
    ::testing::Values(
        LineCase{"AttributeAsStored",
                 {{.attribute = 0x1E, .pattern = {'b'}}},
                 "abc",
                 0x70,
                 {"0-1:70 1-2:1E 2-3:70", "70", "off"}},
        LineCase{
            "RuleForegroundOnTheLinesBackground",
            {{.flags = FlagBits(RuleFlag::RuleForeground), .attribute = 0x1E, .pattern = {'b'}}},
            "abc",
            0x70,
            {"0-1:70 1-2:7E 2-3:70", "70", "off"}},
        LineCase{"HideTextUsesTheBackgroundTwice",
                 {{.flags = FlagBits(RuleFlag::HideText), .attribute = 0x1E, .pattern = {'b'}}},
                 "abc",
                 0x70,
                 {"0-1:70 1-2:77 2-3:70", "70", "off"}},
        LineCase{"HideTextDecidesOverRuleForeground",
                 {{.flags = FlagBits(RuleFlag::HideText, RuleFlag::RuleForeground),
                   .attribute = 0x1E,
                   .pattern = {'b'}}},
                 "abc",
                 0x70,
                 {"0-1:70 1-2:77 2-3:70", "70", "off"}},
        LineCase{"WholeLine",
                 {{.flags = FlagBits(RuleFlag::WholeLine), .attribute = 0x1E, .pattern = {'b'}}},
                 "abc",
                 0x70,
                 {"0-3:1E", "1E", "off"}},
        LineCase{"ColourNonPrintableDecidesOverWholeLine",
                 {{.flags = FlagBits(RuleFlag::ColourNonPrintable, RuleFlag::WholeLine,
                                     RuleFlag::RuleForeground),
                   .attribute = 0x13,
                   .pattern = {'b'}}},
                 "abc",
                 0x70,
                 {"0-3:70", "70", "73"}},
        LineCase{"WholeLineAfterKeepScanning",
                 {kFirstTwo,
                  {.flags = FlagBits(RuleFlag::WholeLine, RuleFlag::RuleForeground),
                   .column = 3,
                   .attribute = 0x04,
                   .pattern = {'d'}}},
                 "abcdef",
                 0x70,
                 {"0-2:74 2-6:70", "74", "off"}}),
    [](const auto& info) { return info.param.Name; });

// A plain rule placed after another to show whether later rules still get tried.
const RuleFields kPaintC{.attribute = 0x2F, .pattern = {'c'}};

// Rules are tried in table order. A match without KeepScanning ends the line. WholeLine ends it
// even with KeepScanning. A ColourNonPrintable match leaves byte 'a' unpainted and only sets the
// colour to 13.
INSTANTIATE_TEST_SUITE_P(
    RuleOrder, LineTest,
    ::testing::Values(
        LineCase{"FirstMatchWithoutKeepScanningEndsTheLine",
                 {{.attribute = 0x1E, .pattern = {'a'}}, kPaintC},
                 "abc",
                 0x07,
                 {"0-1:1E 1-3:07", "07", "off"}},
        LineCase{"KeepScanningLetsLaterRulesTry",
                 {{.flags = kKeep, .attribute = 0x1E, .pattern = {'a'}}, kPaintC},
                 "abc",
                 0x07,
                 {"0-1:1E 1-2:07 2-3:2F", "07", "off"}},
        LineCase{"ARuleWithoutAMatchPassesTheLineOn",
                 {{.attribute = 0x1E, .pattern = {'z'}}, kPaintC},
                 "abc",
                 0x07,
                 {"0-2:07 2-3:2F", "07", "off"}},
        LineCase{"WholeLineEndsTheLine",
                 {{.flags = FlagBits(RuleFlag::WholeLine, RuleFlag::KeepScanning),
                   .attribute = 0x1E,
                   .pattern = {'a'}},
                  kPaintC},
                 "abc",
                 0x07,
                 {"0-3:1E", "1E", "off"}},
        LineCase{
            "ColourNonPrintableEndsTheLineWithoutKeepScanning",
            {{.flags = FlagBits(RuleFlag::ColourNonPrintable), .attribute = 0x13, .pattern = {'a'}},
             kPaintC},
            "abc",
            0x07,
            {"0-3:07", "07", "13"}},
        LineCase{"ColourNonPrintableWithKeepScanningLetsLaterRulesTry",
                 {{.flags = FlagBits(RuleFlag::ColourNonPrintable, RuleFlag::KeepScanning),
                   .attribute = 0x13,
                   .pattern = {'a'}},
                  kPaintC},
                 "abc",
                 0x07,
                 {"0-2:07 2-3:2F", "07", "13"}},
        LineCase{
            "RuleColoursComeFromTheTextAttribute",
            {{.flags = FlagBits(RuleFlag::RuleForeground, RuleFlag::KeepScanning),
              .attribute = 0x0E,
              .pattern = {'a'}},
             {.flags = FlagBits(RuleFlag::RuleForeground), .attribute = 0x0D, .pattern = {'c'}}},
            "abc",
            0x30,
            {"0-1:3E 1-2:30 2-3:3D", "30", "off"}}),
    [](const auto& info) { return info.param.Name; });

// Each "ab" of "xab..." falls strictly inside the last span, adding two entries.
const RuleFields kPaintEveryAb{.flags = kKeep, .attribute = 0x1E, .pattern = {'a', 'b'}};
// Paints the x at byte 30, when it is tried.
const RuleFields kPaintX30{.flags = kKeep, .column = 30, .attribute = 0x2F, .pattern = {'x'}};

// Gives an empty string when times is 0 or less.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Each "ab" that falls strictly inside the last span splits it in three, adding two entries. The
// eleventh "ab" ends at byte 33, the line's end, so it splits in two and adds one. Reaching 22
// entries finishes the line, so kPaintX30 is not tried and byte 30 keeps 07.
TEST(SpanLimitTest, ListReachingTwentyTwoEntriesFinishesTheLine) {
  // Ten matches inside, the eleventh at the line's end: 1 + 10 * 2 + 1 entries.
  const testing::Colouring colouring =
      ColourLine(TableOf({kPaintEveryAb, kPaintX30}), Repeat("xab", 11), 0, 0x07);
  // Entries are separated by single blanks, so the blank count plus one is the entry count.
  EXPECT_EQ(std::count(colouring.Spans.begin(), colouring.Spans.end(), ' ') + 1, 22);
  EXPECT_TRUE(colouring.Spans.ends_with("30-31:07 31-33:1E")) << colouring.Spans;
}

TEST(SpanLimitTest, InsertionThatNeedsATwentyThirdEntryFinishesTheLineWithoutIt) {
  // Ten matches bring the list to 21 entries; the eleventh lies strictly inside
  // the last span and is dropped, and the rule after it is not tried.
  const testing::Colouring colouring =
      ColourLine(TableOf({kPaintEveryAb, kPaintX30}), Repeat("xab", 11) + "x", 0, 0x07);
  EXPECT_EQ(std::count(colouring.Spans.begin(), colouring.Spans.end(), ' ') + 1, 21);
  // Byte 30 is still in 07 inside 30-34, so neither the eleventh "ab" at 31-33 nor the x at 30 was
  // painted.
  EXPECT_TRUE(colouring.Spans.ends_with("28-30:1E 30-34:07")) << colouring.Spans;
}

// Ten "ab" matches leave 21 entries. kPaintX30 then runs, and its x covers exactly the last span
// 30-31, so it takes the colour without needing a new entry.
TEST(SpanLimitTest, TwentyOneEntriesLeaveRoomForAnotherRule) {
  const testing::Colouring colouring =
      ColourLine(TableOf({kPaintEveryAb, kPaintX30}), Repeat("xab", 10) + "x", 0, 0x07);
  EXPECT_TRUE(colouring.Spans.ends_with("28-30:1E 30-31:2F")) << colouring.Spans;
}

}  // namespace
}  // namespace inkpeek::hue
