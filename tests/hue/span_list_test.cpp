/*
 * Checks SpanList, which keeps a line as back-to-back half-open runs, each with one attribute, by
 * painting ranges into it and comparing Describe's text, written as start-end:attribute per span.
 * Each test calls Reset with a line length and a base attribute first, then makes InsertSpan calls
 * whose bool result says whether the paint fitted. The table cases cover overlaps, exact
 * replacement, the line's edges, clipping and empty ranges. The other tests probe the 22-entry
 * limit, Reset after painting, and SetFirstAttribute.
 */
#include "hue/span_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hue_test_support.h"

namespace inkpeek::hue {
namespace {

using testing::Describe;

// One InsertSpan call of a case: the range from Start up to but not including end, and the
// attribute painted over it.
struct Paint {
  std::uint16_t Start;
  std::uint16_t end;
  Attribute attribute;
};

// A named table row: Paints are applied in order to a fresh 0-10:07 line, and Expected is
// Describe's text afterwards. PrintTo makes gtest print only the Name.
struct InsertCase {
  std::string Name;
  std::vector<Paint> Paints;
  std::string Expected;
  friend void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.Name; }
};

class InsertSpanTest : public ::testing::TestWithParam<InsertCase> {};

// Every case paints a 10-character line in attribute 07h.
TEST_P(InsertSpanTest, PaintsIntoTheList) {
  SpanList spans;
  spans.Reset(10, 0x07);
  for (const Paint& paint : GetParam().Paints) {
    // Every paint in the table is expected to return true, even the ones past the line or with an
    // empty range, so ignoring a range is not a refusal.
    EXPECT_TRUE(spans.InsertSpan(paint.Start, paint.end, paint.attribute));
  }
  EXPECT_EQ(Describe(spans), GetParam().Expected);
}

// Traced example, CoversEverythingAfterBoth: 2-5, 4-8 and 3-5 give 0-2 2-3:1E 3-5:6F 5-8:2F 8-10,
// then 0-10 covers every span and leaves one. In PastTheLineIsIgnored, 8-12 is cut to 8-10 and
// 10-12 adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertSpanTest,
    ::testing::Values(
        InsertCase{"InsideOneSpan", {{2, 5, 0x1E}}, "0-2:07 2-5:1E 5-10:07"},
        InsertCase{"OverlapsTheEndOfAnEarlierMatch",
                   {{2, 5, 0x1E}, {4, 8, 0x2F}},
                   "0-2:07 2-4:1E 4-8:2F 8-10:07"},
        InsertCase{
            "EndsWithAnEarlierMatch", {{2, 5, 0x1E}, {3, 5, 0x6F}}, "0-2:07 2-3:1E 3-5:6F 5-10:07"},
        InsertCase{"CoversEverythingAfterBoth",
                   {{2, 5, 0x1E}, {4, 8, 0x2F}, {3, 5, 0x6F}, {0, 10, 0x4E}},
                   "0-10:4E"},
        InsertCase{"ReplacesOneSpanExactly", {{2, 5, 0x1E}, {2, 5, 0x2F}}, "0-2:07 2-5:2F 5-10:07"},
        InsertCase{"AtTheStart", {{0, 3, 0x1E}}, "0-3:1E 3-10:07"},
        InsertCase{"AtTheEnd", {{7, 10, 0x1E}}, "0-7:07 7-10:1E"},
        InsertCase{"AcrossSeveralSpans",
                   {{1, 2, 0x1E}, {4, 5, 0x2F}, {6, 7, 0x3F}, {1, 6, 0x4F}},
                   "0-1:07 1-6:4F 6-7:3F 7-10:07"},
        InsertCase{"BeforeAnEarlierMatch",
                   {{5, 7, 0x1E}, {1, 3, 0x2F}},
                   "0-1:07 1-3:2F 3-5:07 5-7:1E 7-10:07"},
        InsertCase{"PastTheLineIsIgnored", {{8, 12, 0x1E}, {10, 12, 0x2F}}, "0-8:07 8-10:1E"},
        InsertCase{"EmptyRangeIsIgnored", {{4, 4, 0x1E}, {6, 3, 0x2F}}, "0-10:07"}),
    [](const auto& info) { return info.param.Name; });

// Paints the single characters 1, 3, 5, ... of a line, each strictly inside
// the last span, so that every insertion adds two entries.
void PaintOddCharacters(SpanList& spans, int count) {
  // On a 0-40 line, each single character at 2i+1 lies strictly inside the last span and splits it
  // into three. Ten paints give 1 + 2*10 = 21 spans, the last being 20-40.
  for (int i = 0; i < count; ++i) {
    const auto start = static_cast<std::uint16_t>(2 * i + 1);
    // ASSERT in a void helper returns only from the helper, so the calling test's later checks
    // still run.
    ASSERT_TRUE(spans.InsertSpan(start, start + 1, 0x1E));
  }
}

TEST(SpanListTest, HoldsTwentyTwoEntries) {
  SpanList spans;
  spans.Reset(40, 0x07);
  PaintOddCharacters(spans, 10);
  ASSERT_EQ(spans.Count(), 21u);
  EXPECT_FALSE(spans.Full());
  // The last span 20-40 is split at its start only.
  EXPECT_TRUE(spans.InsertSpan(20, 22, 0x2F));
  EXPECT_EQ(spans.Count(), 22u);
  EXPECT_TRUE(spans.Full());
}

TEST(SpanListTest, RefusesAnInsertionThatNeedsATwentyThirdEntry) {
  SpanList spans;
  spans.Reset(40, 0x07);
  PaintOddCharacters(spans, 10);
  const std::string before = Describe(spans);
  // Painting 30-31 strictly inside 20-40 would take the 21 spans to 23. It is refused as a whole,
  // and Describe shows the list unchanged.
  EXPECT_FALSE(spans.InsertSpan(30, 31, 0x2F));
  EXPECT_EQ(Describe(spans), before);
  // A later insertion that fits is still carried out.
  EXPECT_TRUE(spans.InsertSpan(1, 2, 0x2F));
  // 1-2 is already a span of its own, so repainting it needs no new entry. Index 1 is that span,
  // after 0-1.
  EXPECT_EQ(spans.Spans()[1].attribute, 0x2F);
}

TEST(SpanListTest, ResetLeavesOneSpanWhicheverBufferIsCurrent) {
  SpanList spans;
  spans.Reset(10, 0x07);
  ASSERT_TRUE(spans.InsertSpan(2, 5, 0x1E));
  // Reset after a paint drops every span and takes the new length. A length of zero still leaves
  // one span, 0-0.
  spans.Reset(6, 0xF0);
  EXPECT_EQ(Describe(spans), "0-6:F0");
  EXPECT_EQ(spans.LineLength(), 6);
  spans.Reset(0, 0x0B);
  EXPECT_EQ(Describe(spans), "0-0:0B");
}

TEST(SpanListTest, SetFirstAttributeRecoloursOnlyTheFirstSpan) {
  SpanList spans;
  spans.Reset(6, 0x70);
  ASSERT_TRUE(spans.InsertSpan(0, 2, 0x1E));
  // 0-2 is the first span here, so only its attribute changes and 2-6 keeps 70.
  spans.SetFirstAttribute(0x74);
  EXPECT_EQ(Describe(spans), "0-2:74 2-6:70");
}

}  // namespace
}  // namespace inkpeek::hue
