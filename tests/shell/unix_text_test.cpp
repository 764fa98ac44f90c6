// Text files from the Unix world, whose lines end at LF alone, on a whole
// viewer: shown, counted, paged and searched line by line exactly as the same
// text with CR LF ends; and files with a CR in their first 64 KiB read by the
// DOS rule, under which a lone LF is a character (◙) of its line.

#include <gtest/gtest.h>

#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

std::string WithLineFeeds(std::string text) {
  std::string lfOnly;
  for (char c : text) {
    if (c != '\r') lfOnly += c;
  }
  return lfOnly;
}

void Find(ViewerSession& session, std::string_view text) {
  session.Press('f');
  session.Type(text);
  session.Press(kEnter);
}

void ExpectSameScreens(const ViewerSession& lfOnly, const ViewerSession& dos, const char* when) {
  // The title's line number and percentage; the names differ in their folders.
  EXPECT_EQ(lfOnly.Row(0).substr(0, 26), dos.Row(0).substr(0, 26)) << when;
  for (int row = 1; row < 25; ++row)
    EXPECT_EQ(lfOnly.Row(row), dos.Row(row)) << when << ", row " << row;
  EXPECT_EQ(lfOnly.Position(), dos.Position()) << when;
}

TEST(UnixText, ShownAsTheSameTextWithCrLfEnds) {
  const std::string dosText = NumberedLines(120);
  ViewerSession lfOnly(WithLineFeeds(dosText));
  ViewerSession dos(dosText);
  EXPECT_EQ(lfOnly.Viewer().Index().LineCount, 120u);
  EXPECT_EQ(lfOnly.Text(1), " Line 1");
  EXPECT_EQ(lfOnly.Text(23), " Line 23");
  ExpectSameScreens(lfOnly, dos, "first page");
  for (auto* session : {&lfOnly, &dos}) session->Press(kEnd);
  EXPECT_EQ(lfOnly.Text(1), " Line 116");  // the last page: lines 116 to 120
  EXPECT_EQ(lfOnly.Text(5), " Line 120");
  ExpectSameScreens(lfOnly, dos, "End");
  for (auto* session : {&lfOnly, &dos}) Find(*session, "line 100");
  EXPECT_EQ(lfOnly.Viewer().CurrentView().FoundLineNumber, 99u);
  EXPECT_EQ(lfOnly.Text(7), " Line 100");
  EXPECT_EQ(lfOnly.AttrAt(7, 1), 0x0B);
  ExpectSameScreens(lfOnly, dos, "find");
  for (auto* session : {&lfOnly, &dos}) session->Press({kPageUp, kUp, kDown, kHome});
  ExpectSameScreens(lfOnly, dos, "paging back");
}

TEST(UnixText, TheLineEndsTheStartMostlyHoldsDecide) {
  const struct {
    const char* Name;
    std::string Text;
    std::vector<std::string> Rows;
  } cases[] = {
      {"CR LF text with a lone LF", "one\ntwo\r\nthree\r\n", {" one\ntwo", " three"}},
      {"LF text with a CR LF", "a\nb\r\nc\nd\n", {" a", " b", " c", " d"}},
      {"an LF log with progress CRs",
       "get 10%\rget 99%\nnext\nlast\n",
       {" get 10%\rget 99%", " next", " last"}},
  };
  for (const auto& c : cases) {
    ViewerSession session(c.Text);
    EXPECT_EQ(session.Viewer().Index().LineCount, c.Rows.size()) << c.Name;
    for (std::size_t i = 0; i < c.Rows.size(); ++i) {
      EXPECT_EQ(session.Text(static_cast<int>(i) + 1), c.Rows[i]) << c.Name;
    }
    EXPECT_EQ(session.Text(static_cast<int>(c.Rows.size()) + 1), "") << c.Name;
  }
}

// The walk from a page's start to a find hit counts the bytes each line took,
// whichever byte ended it.
TEST(UnixText, AFindLandsOnTheLineOfItsHit) {
  const std::string lead = WithLineFeeds(NumberedLines(50));
  const struct {
    const char* Name;
    std::string Text;
    const char* Needle;
    LineNumber TextLine;
  } cases[] = {
      {"LF only", lead + "needle\n", "needle", 50},
      {"CR LF", NumberedLines(50) + "needle\r\n", "needle", 50},
      {"mostly CR LF: the DOS rule", NumberedLines(50) + "x\nneedle\n", "needle", 50},
      {"LF with progress CRs", lead + "get 10%\rneedle 99%\r\nz\n", "needle", 50},
      {"LF only, a 5,000-byte line and a final Ctrl-Z",
       lead + std::string(5000, 'y') + "\nneedle\x1A", "needle", 52},
      {"LF only, in the second piece of a long line", lead + std::string(4100, 'y') + "needle\n",
       "needle", 51},
  };
  for (const auto& c : cases) {
    ViewerSession session(c.Text);
    Find(session, c.Needle);
    EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, c.TextLine) << c.Name;
    EXPECT_EQ(session.AttrAt(static_cast<int>(c.TextLine - session.Position().TopLine) + 1, 1),
              0x0B)
        << c.Name;
  }
}

TEST(UnixText, DecidedAgainWhenTheIndexIsRebuilt) {
  ViewerSession session(WithLineFeeds(NumberedLines(30)));
  session.Dir().Write("VIEWED.TXT", NumberedLines(30));  // rewritten with CR LF ends
  session.Press('r');
  EXPECT_EQ(session.Viewer().Index().LineCount, 30u);
  EXPECT_EQ(session.Text(1), " Line 1");
}

}  // namespace
}  // namespace inkpeek::testing
