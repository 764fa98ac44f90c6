/*
 * Checks the byte classifier CharClassOf and the single-rule matcher MatchPattern against tables
 * of cases. Each MatchCase builds a HueRule from its flags and pattern bytes and turns its text
 * into bytes. It then expects MatchPattern to return the offset just past a match that starts at
 * Position, or nullopt when there is none. The suites cover literal bytes with and without case
 * folding, element codes from 0xF0 up that read a count from the byte after them, and hand-made
 * patterns that probe the text's end.
 */
#include "hue/pattern_match.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hue/char_class.h"
#include "hue_test_support.h"

namespace inkpeek::hue {
namespace {

using testing::FlagBits;

// Pairs a byte with the class bits that CharClassOf must return for it.
struct ClassCase {
  std::uint8_t Character;
  std::uint8_t Classes;
};

// A failing row names its byte in hex, because many of these bytes are control or high bytes that
// would not print readably.
TEST(CharClassOfTest, GivesEachCharacterItsClasses) {
  const std::vector<ClassCase> cases{
      {'a', 0x0A},  {'z', 0x0A},  {'A', 0x0A},  {'Z', 0x0A},  {'0', 0x09},  {'9', 0x09},
      {0x01, 0x0C}, {0x0C, 0x0C}, {0x1F, 0x0C}, {0x7F, 0x0C}, {0x80, 0x0C}, {0xB0, 0x0C},
      {0xFF, 0x0C}, {' ', 0x00},  {'\t', 0x00}, {'!', 0x08},  {'/', 0x08},  {':', 0x08},
      {'@', 0x08},  {'[', 0x08},  {'`', 0x08},  {'{', 0x08},  {'~', 0x08}};
  for (const ClassCase& c : cases) {
    EXPECT_EQ(CharClassOf(c.Character), c.Classes) << "character " << testing::Hex(c.Character);
  }
}

// end is nullopt when no match is expected. The text's size is the line's end, so an element that
// needs more bytes than remain fails there.
struct MatchCase {
  std::string Name;
  std::vector<std::uint8_t> pattern;
  std::uint8_t flags;
  std::string Text;  // the line up to where it ends
  std::size_t Position;
  std::optional<std::size_t> end;
  // Makes gtest label a failing parameter by its name instead of dumping the pattern bytes.
  friend void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.Name; }
};

class MatchPatternTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchPatternTest, FindsTheEndOfTheMatch) {
  const MatchCase& c = GetParam();
  HueRule rule;
  rule.flags = c.flags;
  rule.pattern = c.pattern;
  const std::vector<std::uint8_t> text = testing::Bytes(c.Text);
  EXPECT_EQ(MatchPattern(rule, text, c.Position), c.end);
}

// With flags 0, ASCII letters fold in both the pattern and the text, so pattern 'E' matches text
// 'e'. With kCase the bytes must be equal.
constexpr std::uint8_t kCase = FlagBits(RuleFlag::MatchCase);
constexpr std::nullopt_t kNone = std::nullopt;

// Only ASCII letters fold. 0x81 and 0xA1, and '[' and '{', each differ by 0x20 as a letter's two
// cases do, yet neither pair matches.
INSTANTIATE_TEST_SUITE_P(
    Literals, MatchPatternTest,
    ::testing::Values(MatchCase{"FoldsLetters", {'e', 'X'}, 0, "Ex", 0, 2},
                      MatchCase{"FoldsThePatternToo", {'E'}, 0, "e", 0, 1},
                      MatchCase{"MatchCaseKeepsLettersApart", {'e'}, kCase, "E", 0, kNone},
                      MatchCase{"MatchCaseSameLetter", {'e'}, kCase, "xe", 1, 2},
                      MatchCase{"HighBytesAreNotFolded", {0x81}, 0, "\x81", 0, 1},
                      MatchCase{"HighByteDiffersFromItsUpperTwin", {0x81}, 0, "\xA1", 0, kNone},
                      MatchCase{"PunctuationIsNotFolded", {'['}, 0, "{", 0, kNone},
                      MatchCase{"FailsAtTheEndOfTheLine", {'a', 'b'}, 0, "a", 0, kNone},
                      MatchCase{"NulNeverMatches", {0x00}, 0, "a", 0, kNone}),
    [](const auto& info) { return info.param.Name; });

// The byte after an element code is its count N. 0xF0 takes exactly N bytes of any kind. The class
// codes take one to N bytes and stop early at a byte outside their class, so DigitsUpToN on "123"
// ends at 2. Reaching the line's end after fewer than N fails, except for 0xF8, which accepts the
// end even with nothing taken. Worked case: "x12.345" from 1 takes "12", then '.', then "34", and
// ends at 6.
INSTANTIATE_TEST_SUITE_P(
    Elements, MatchPatternTest,
    ::testing::Values(
        MatchCase{"AnyCharTakesExactlyN", {0xF0, 3}, 0, "a \xB0z", 0, 3},
        MatchCase{"AnyCharFailsWhenTheLineEnds", {0xF0, 3}, 0, "ab", 0, kNone},
        MatchCase{"DigitsUpToN", {0xF1, 2}, 0, "123", 0, 2},
        MatchCase{"DigitsFewerThanN", {0xF1, 2, '.'}, 0, "1.", 0, 2},
        MatchCase{"DigitsNeedOne", {0xF1, 2}, 0, "a1", 0, kNone},
        MatchCase{"DigitsFailAtTheEndAfterSome", {0xF1, 2}, 0, "1", 0, kNone},
        MatchCase{"NTakenAtTheEndMatches", {0xF1, 1}, 0, "1", 0, 1},
        MatchCase{"LettersOnly", {0xF2, 5}, 0, "ab1", 0, 2},
        MatchCase{"LettersOrDigits", {0xF3, 5}, 0, "a1b-", 0, 3},
        MatchCase{"NonPrintable",
                  {0xF4, 5},
                  0,
                  "\xC4\x01\x7F"
                  "a",
                  0,
                  3},
        MatchCase{"TabIsNotNonPrintable", {0xF4, 1}, 0, "\t", 0, kNone},
        MatchCase{"NonPrintableFailsAtTheEndAfterSome", {0xF4, 3}, 0, "\xB0\xB0", 0, kNone},
        MatchCase{"NonBlankStopsAtABlank", {0xF8, 9}, 0, "ab,c d", 0, 4},
        MatchCase{"NonBlankStopsAtATab", {0xF8, 9}, 0, "ab\tc", 0, 2},
        MatchCase{"NonBlankTakesNothingAtABlank", {'a', 0xF8, 1}, 0, "a b", 0, kNone},
        MatchCase{"NonBlankAcceptsTheEndAfterSome", {0xF8, 9}, 0, "ab", 0, 2},
        MatchCase{"NonBlankAcceptsTheEndWithNone", {'a', 0xF8, 1, 0xF8, 1}, 0, "a", 0, 1},
        MatchCase{"OtherNonBlankCodesRefuseTheEnd", {'a', 0xF9, 1}, 0, "a", 0, kNone},
        MatchCase{"AllClassesAreTheNonBlanks", {0xFF, 9}, 0, "a1\xB0+ x", 0, 4},
        MatchCase{"ElementsFollowOneAnother", {0xF1, 2, '.', 0xF1, 2}, 0, "x12.345", 1, 6}),
    [](const auto& info) { return info.param.Name; });

// Rules that no loaded table holds: the matcher still stays inside the text.
INSTANTIATE_TEST_SUITE_P(
    HandMadeRules, MatchPatternTest,
    ::testing::Values(MatchCase{"CountOfZeroTakesNothing", {0xF0, 0}, 0, "abc", 0, kNone},
                      MatchCase{"MissingCountByte", {'a', 0xF4}, 0, "a\xB0", 0, kNone},
                      MatchCase{"PositionAtTheEnd", {0xF8, 1}, 0, "ab", 2, kNone},
                      MatchCase{"EmptyPattern", {}, 0, "ab", 0, kNone}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace inkpeek::hue
