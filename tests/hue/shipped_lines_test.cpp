// Lines of plain documents coloured by the rules the program carries, in the
// text attribute F0h.

#include <gtest/gtest.h>

#include <string>

#include "hue/shipped_rules.h"
#include "hue_test_support.h"

namespace inkpeek::hue {
namespace {

using testing::Colouring;

struct ShippedCase {
  std::string Name;
  std::string TextLine;
  LineNumber NumberOfLine;
  Colouring Expected;
  friend void PrintTo(const ShippedCase& c, std::ostream* out) { *out << c.Name; }
};

class ShippedLineTest : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedLineTest, ColoursTheLine) {
  // Loaded once, on first use, and shared by every case.
  static const HueRuleTable kTable = ShippedHueRules();
  const ShippedCase& c = GetParam();
  EXPECT_EQ(testing::ColourLine(kTable, c.TextLine, c.NumberOfLine), c.Expected);
}

// Builds an indent or a gap of the given width. A count of 0 gives an empty string.
std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

// "xy", a blank, four light shades, a blank, `pairs` pairs of light shades
// separated by blanks, a blank and a pair of medium shades.
std::string ShadedLine(int pairs) {
  // Lengths traced: 8 bytes before the pairs, then 2 + 3 * (pairs - 1), then 3. Nine pairs give 37
  // bytes with the medium shades at 34-37, and eight pairs give 34 bytes with them at 32-34.
  std::string line = "xy \xB0\xB0\xB0\xB0 ";
  // The first pair gets no leading blank, because the blank after the four shades already
  // separates it.
  for (int i = 0; i < pairs; ++i) line += i == 0 ? "\xB0\xB0" : " \xB0\xB0";
  return line + " \xB1\xB1";
}

// The same text is coloured differently by line number alone, and leading blanks shift where a
// two-digit entry is painted (3-7 instead of 1-4).
INSTANTIATE_TEST_SUITE_P(
    RuleOrderAndLineLimits, ShippedLineTest,
    ::testing::Values(
        ShippedCase{"NumberedEntryInTheFirstLines", "1. Introduction", 3, {"0-15:F1", "F1", "off"}},
        ShippedCase{"NumberedEntryFurtherDown", "1. Introduction", 95, {"0-15:F0", "F0", "off"}},
        ShippedCase{
            "TwoDigitEntryFurtherDown", "12. Text", 95, {"0-1:F0 1-4:F6 4-8:F0", "F0", "off"}},
        ShippedCase{
            "IndentedTwoDigitEntry", "   12. Item", 100, {"0-3:F0 3-7:F6 7-11:F0", "F0", "off"}},
        ShippedCase{"BlankAndGraphicAtByteEightInTheFirstLines",
                    " abcdefg\xB3 x",
                    10,
                    {"0-11:F4", "F4", "off"}}),
    [](const auto& info) { return info.param.Name; });

// Each matching rule here paints the whole line and returns its attribute as the base.
INSTANTIATE_TEST_SUITE_P(
    WholeLineRules, ShippedLineTest,
    ::testing::Values(
        ShippedCase{"ExampleInAnyCase", "Example of use", 100, {"0-14:FD", "FD", "off"}},
        ShippedCase{"WordAndThreeBlanksAtTheEnd", "dir   ", 100, {"0-6:F4", "F4", "off"}},
        ShippedCase{"TabAndBlankAtByteOne", "x\t y", 100, {"0-4:F6", "F6", "off"}},
        ShippedCase{"QuotedLine", "> quoted", 100, {"0-8:F4", "F4", "off"}},
        ShippedCase{"TwoGraphicsAtTheStart", "\xC9\xCD\xCD", 100, {"0-3:F1", "F1", "off"}},
        ShippedCase{"ThreeLevelNumber", "see 1.2.3 - Scope", 100, {"0-17:F4", "F4", "off"}},
        ShippedCase{"DashedItemAtByteTwo", "ab  x - y", 100, {"0-9:FD", "FD", "off"}}),
    [](const auto& info) { return info.param.Name; });

// Column limits are visible here: an asterisk after 39 blanks is painted, but one after 40 blanks
// is not.
INSTANTIATE_TEST_SUITE_P(
    NumbersAndBullets, ShippedLineTest,
    ::testing::Values(
        ShippedCase{"OneDotOneAloneStaysPlain", "1.1", 100, {"0-3:F0", "F0", "off"}},
        ShippedCase{"OneDotTwelve", "1.12", 100, {"0-4:FD", "F0", "off"}},
        ShippedCase{"OneDotOneAndText", "1.1 Intro", 100, {"0-3:FD 3-9:F0", "F0", "off"}},
        ShippedCase{"AsteriskAtByteTwo", "  * item", 100, {"0-2:F0 2-3:FC 3-8:F0", "F0", "off"}},
        ShippedCase{"AsteriskAtByte39",
                    Blanks(39) + "* item",
                    100,
                    {"0-39:F0 39-40:FC 40-45:F0", "F0", "off"}},
        ShippedCase{"AsteriskAtByte40", Blanks(40) + "* item", 100, {"0-46:F0", "F0", "off"}},
        ShippedCase{"LetterAndParenthesis", "a) first", 100, {"0-2:F6 2-8:F0", "F0", "off"}},
        ShippedCase{"HashAndDigit", "#1 first", 100, {"0-2:F6 2-8:F0", "F0", "off"}},
        ShippedCase{"PercentName", "x  %abc y", 100, {"0-1:F0 1-8:FD 8-9:F0", "F0", "off"}},
        ShippedCase{"NumberGroups", "10/2,1995 x", 100, {"0-9:F4 9-11:F0", "F0", "off"}},
        ShippedCase{"FormFeedIsHidden", "\x0CPage", 100, {"0-1:FF 1-5:F0", "F0", "off"}},
        ShippedCase{"BlanksOnly", " \t  ", 3, {"0-4:F0", "F0", "off"}}),
    [](const auto& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    LineDrawing, ShippedLineTest,
    ::testing::Values(
        ShippedCase{"GraphicAtByteOne", " \xC4\xC4\xC4\xC4", 200, {"0-5:F0", "F0", "F3"}},
        ShippedCase{
            "IndentedHorizontalLine", Blanks(10) + "\xC4\xC4\xC4", 200, {"0-13:F0", "F0", "F3"}},
        ShippedCase{"LightShadePairs",
                    "xy \xB0\xB0 \xB0\xB0",
                    6,
                    {"0-3:F0 3-5:AB 5-6:F0 6-8:AB", "F0", "off"}},
        ShippedCase{
            "ShadesOnlyInTheFirstTenLines", "xy \xB0\xB0 \xB0\xB0", 10, {"0-8:F0", "F0", "off"}},
        // Rule 17 brings the list to 22 entries, so the medium shades stay plain.
        ShippedCase{"NinePairsFillTheList",
                    ShadedLine(9),
                    6,
                    {"0-3:F0 3-5:AB 5-7:AB 7-8:F0 8-10:AB 10-11:F0 11-13:AB 13-14:F0 14-16:AB "
                     "16-17:F0 17-19:AB 19-20:F0 20-22:AB 22-23:F0 23-25:AB 25-26:F0 26-28:AB "
                     "28-29:F0 29-31:AB 31-32:F0 32-34:AB 34-37:F0",
                     "F0", "off"}},
        ShippedCase{"EightPairsLeaveRoomForTheMediumShades",
                    ShadedLine(8),
                    6,
                    {"0-3:F0 3-5:AB 5-7:AB 7-8:F0 8-10:AB 10-11:F0 11-13:AB 13-14:F0 14-16:AB "
                     "16-17:F0 17-19:AB 19-20:F0 20-22:AB 22-23:F0 23-25:AB 25-26:F0 26-28:AB "
                     "28-29:F0 29-31:AB 31-32:F0 32-34:55",
                     "F0", "off"}}),
    [](const auto& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    ProgramName, ShippedLineTest,
    ::testing::Values(
        ShippedCase{
            "InTheFirstLines", "the KELPMARK program", 2, {"0-4:F0 4-12:F3 12-20:F0", "F0", "off"}},
        ShippedCase{"NotFromLineFive", "the KELPMARK program", 5, {"0-20:F0", "F0", "off"}},
        ShippedCase{"WithTrailingComma", "kelpmark, x", 0, {"0-9:F3 9-11:F0", "F0", "off"}},
        ShippedCase{"WithTrailingFullStop", "see KELPMARK.", 1, {"0-4:F0 4-13:F3", "F0", "off"}},
        ShippedCase{"ShortNameAtTheLineEnd", "run KELPM", 4, {"0-4:F0 4-9:F3", "F0", "off"}},
        ShippedCase{"ShortNameBeforeABlank", "run KELPM now", 4, {"0-13:F0", "F0", "off"}},
        ShippedCase{"LastPositionOfTheWindow",
                    "x" + Blanks(98) + "KELPMARK",
                    2,
                    {"0-99:F0 99-107:F3", "F0", "off"}},
        ShippedCase{"PastTheWindow", "x" + Blanks(99) + "KELPMARK", 2, {"0-108:F0", "F0", "off"}}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace inkpeek::hue
