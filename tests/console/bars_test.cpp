// The title bar's numbers and name, and the message texts' fields.

#include "console/bars.h"

#include <gtest/gtest.h>

namespace inkpeek::console {
namespace {

TEST(Bars, FormatNumberRightAlignsInSixColumns) {
  EXPECT_EQ(FormatNumber(0, 6), "     0");
  EXPECT_EQ(FormatNumber(1, 6), "     1");
  EXPECT_EQ(FormatNumber(65535, 6), " 65535");
  EXPECT_EQ(FormatNumber(999999, 6), "999999");
  EXPECT_EQ(FormatNumber(1234567, 6), "1234567");  // wider numbers are not cut
}

TEST(Bars, PercentageOfTheFileAtOrAboveTheLastRow) {
  struct Case {
    LineNumber Top, Lines;
    unsigned Percent;
  };
  for (const Case& c :
       {Case{0, 0, 100}, Case{0, 10, 100}, Case{0, 1000, 2}, Case{977, 1000, 100},
        Case{500, 1000, 52}, Case{std::uint64_t{1} << 40, std::uint64_t{1} << 41, 50}}) {
    EXPECT_EQ(TitlePercentage(c.Top, c.Lines, 23), c.Percent) << c.Top << " of " << c.Lines;
  }
}

TEST(Bars, TitleNameIsUpperCasedCodePage437) {
  EXPECT_EQ(TitleName("readme.txt"), "README.TXT");
  EXPECT_EQ(TitleName("caf\xC3\xA9.txt"), "CAF\x82.TXT");  // é has its PC glyph
  EXPECT_EQ(TitleName("bad\xFF"
                      "byte"),
            "BAD?BYTE");
  EXPECT_EQ(TitleName("\xE2\x82\xAC"), "?");  // the euro sign has no PC glyph
}

TEST(Bars, TitleNameShowsEveryCharacterThatHasAPcGlyphAsThatGlyph) {
  struct Case {
    std::string Name, Shown;
  };
  const Case cases[] = {
      {"\u263A.txt", "\x01.TXT"},  // a smiley is 01h
      {"a\u2192b",
       "A\x1A"
       "B"},                           // an arrow is 1Ah
      {"\u00B6\u00A7", "\x14\x15"},    // pilcrow and section sign
      {"\u2302", "\x7F"},              // the house is 7Fh
      {"\u00A0", "\xFF"},              // a no-break space is FFh
      {"x\x01y\x1Bz", "X\x01Y\x1BZ"},  // control bytes show as their pictures
      {"del\x7F", "DEL\x7F"},
      {"c1\u0085", "C1?"},           // a C1 control has no glyph
      {"\u00E9\u00C9", "\x82\x90"},  // accented letters stay as they are
      {"\xC3", "?"},                 // a sequence cut short
  };
  for (const Case& c : cases) EXPECT_EQ(TitleName(c.Name), c.Shown) << c.Name;
}

TEST(Bars, PadWithBlanksOnlyLengthens) {
  std::string text = "abc";
  PadWithBlanks(text, 5);
  EXPECT_EQ(text, "abc  ");
  PadWithBlanks(text, 2);
  EXPECT_EQ(text, "abc  ");
}

}  // namespace
}  // namespace inkpeek::console
