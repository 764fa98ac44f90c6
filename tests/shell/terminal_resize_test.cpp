// A terminal that changes height under the viewer: the layout follows once
// the main loop waits again, and the view keeps its place.

#include <gtest/gtest.h>

#include "console/messages.h"
#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

SessionOptions OnTerminalOf(int rows, std::string text) {
  SessionOptions options = WithText(std::move(text));
  // The adapter reports the given height; the text is taken whole.
  options.Video = platform::VideoAdapter::AsTallAs(rows);
  return options;
}

// The title's line number field, without its blanks.
std::string TitleNumber(const ViewerSession& session) {
  // Columns 12 to 17 hold the right-aligned line number, and the leading blanks are dropped before
  // the comparison.
  const std::string field = session.Row(0).substr(12, 6);
  return field.substr(field.find_first_not_of(' '));
}

void ExpectLayout(const ViewerSession& session, int rows, LineNumber topLine) {
  ASSERT_EQ(session.Rows(), rows);
  EXPECT_EQ(session.Viewer().CurrentLayout().RowsPerPage, rows - 2);
  EXPECT_EQ(session.Position().TopLine, topLine);
  EXPECT_EQ(session.Text(1), " Line " + std::to_string(topLine.Shown()));
  // The last text row, rows − 2, shows the one-based line topLine + rows − 2.
  EXPECT_EQ(session.Text(rows - 2), " Line " + std::to_string((topLine + rows - 2).Value()));
  EXPECT_EQ(session.Row(rows - 1).substr(54, 24), "B(ookmark) Q(uit) ?=Help");
  EXPECT_EQ(TitleNumber(session), std::to_string(topLine.Shown()));
}

TEST(TerminalResize, TheViewKeepsItsTopLineThroughEveryHeight) {
  ViewerSession session(OnTerminalOf(25, NumberedLines(1000)));
  // Four pages of 23 rows put the top line at 92.
  session.Press({kPageDown, kPageDown, kPageDown, kPageDown});
  ExpectLayout(session, 25, 92);
  for (const int rows : {40, 30, 24, 5, 50, 53, 43, 255, 25}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    session.Resize(rows);
    ExpectLayout(session, rows, 92);
    const auto& layout = session.Viewer().CurrentLayout();
    const document::ViewPosition& at = session.Position();
    EXPECT_EQ(document::Page(at, layout.RowsPerPage), 92u / layout.RowsPerPage);
    EXPECT_EQ(document::LineInPage(at, layout.RowsPerPage), 92u % layout.RowsPerPage);
    EXPECT_EQ(session.Viewer().Index().LastPage,
              (1000u + layout.RowsPerPage - 1) / layout.RowsPerPage - 1);
  }
  session.Press(kPageDown);
  // Back at 25 rows, Page Down moves by 23, so 92 becomes 115.
  EXPECT_EQ(session.Position().TopLine, 115u);
}

TEST(TerminalResize, ColumnFindHistoryBookmarkAndReturnPointStay) {
  std::string text = "Index\r\n";
  for (int i = 1; i <= 300; ++i) {
    text +=
        (i == 120 ? std::string("Index") : "Line " + std::to_string(i) + std::string(100, '.')) +
        (i == 150 ? " target" : "") + "\r\n";
  }
  ViewerSession session(OnTerminalOf(50, text));
  session.Press({kDown, kDown, 'b', kHome, 'l'});
  ASSERT_TRUE(session.Viewer().Find().LReturnPointValid);
  ASSERT_EQ(session.Viewer().Find().LReturnPoint.TopLine, 0u);
  session.Press('f');
  session.Type("target");
  // Right shifts the found view to column 10.
  session.Press({kEnter, kRight});
  const document::ViewPosition found = session.Position();
  ASSERT_EQ(found.Column, 10u);
  ASSERT_EQ(session.Viewer().Find().FindHistory.Size(), 1u);
  session.Resize(30);
  EXPECT_EQ(session.Viewer().CurrentLayout().RowsPerPage, 28);
  EXPECT_EQ(session.Position().TopLine, found.TopLine);
  EXPECT_EQ(session.Position().Column, 10u);
  EXPECT_EQ(session.Viewer().Find().FindHistory.Size(), 1u);
  EXPECT_EQ(session.Viewer().Bookmark().TopLine, 2u);
  EXPECT_EQ(document::Page(session.Viewer().Bookmark(), 28), 0u);
  EXPECT_EQ(session.Viewer().Find().LReturnPoint.TopLine, 0u);
  session.Press('j');
  // 'j' goes to the bookmark and Alt-L to the return point, both kept through the resize.
  EXPECT_EQ(session.Position().TopLine, 2u);
  session.Press(kAltL);
  EXPECT_EQ(session.Position().TopLine, 0u);
}

// A prompt finishes on the screen it started on; the new height follows.
TEST(TerminalResize, APromptFinishesFirst) {
  ViewerSession session(OnTerminalOf(25, NumberedLines(200)));
  session.Press('f');
  session.Resize(40);
  // While the prompt waits, the 25-row screen stays, even after Resize and typed text.
  EXPECT_EQ(session.Rows(), 25);
  EXPECT_TRUE(session.Row(24).starts_with(console::message::kTextToFind));
  session.Type("Line 1");
  EXPECT_EQ(session.Rows(), 25);
  session.Press(kEscape);
  ExpectLayout(session, 40, 0);
}

}  // namespace
}  // namespace inkpeek::testing
