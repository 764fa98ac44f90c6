// The hue rules on a whole viewer's screen: whole-line colours, spans, the
// colour of non-printable characters, the found line, and hues switched off.

#include <gtest/gtest.h>

#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

std::string Document() {
  std::string text =
      "Title\r\n\r\n\r\n1. Introduction\r\n  * item\r\n \xC4\xC4\xC4\xC4 rule\r\nplain \xB0 "
      "text\r\n";
  for (int i = 7; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += "> quoted at the bottom\r\n";
  return text;
}

TEST(HueOnScreen, WholeLineRuleColoursAllEightyColumns) {
  ViewerSession session(Document());
  for (int column : {0, 1, 10, 79}) EXPECT_EQ(session.AttrAt(4, column), 0xF1) << column;
}

TEST(HueOnScreen, SpanRuleColoursOnlyItsCharacters) {
  ViewerSession session(Document());
  EXPECT_EQ(session.AttrAt(5, 2), 0xF0);
  EXPECT_EQ(session.AttrAt(5, 3), 0xFC);  // the "*" after the margin and two blanks
  EXPECT_EQ(session.AttrAt(5, 5), 0xF0);
}

TEST(HueOnScreen, NonPrintableColourStaysOnItsLine) {
  ViewerSession session(Document());
  EXPECT_EQ(session.AttrAt(6, 2), 0xF3);
  EXPECT_EQ(session.AttrAt(6, 7), 0xF0);
  EXPECT_EQ(session.AttrAt(7, 7), 0xF0);  // the shade in the next line keeps the text colour
}

TEST(HueOnScreen, LinesBroughtInByScrollingAreColoured) {
  ViewerSession session(Document());
  for (int i = 0; i < 8; ++i) session.Press(kDown);
  EXPECT_EQ(session.Text(23), " > quoted at the bottom");
  EXPECT_EQ(session.AttrAt(23, 0), 0xF4);
  for (int i = 0; i < 5; ++i) session.Press(kUp);
  EXPECT_EQ(session.AttrAt(1, 0), 0xF1);  // drawn by the scroll that revealed it
}

TEST(HueOnScreen, FoundLineShowsNoHues) {
  ViewerSession session(Document());
  session.Press('f');
  session.Type("Introduction");
  session.Press(kEnter);
  for (int column : {0, 1, 40, 79}) EXPECT_EQ(session.AttrAt(4, column), 0x0B);
}

TEST(HueOnScreen, HuesOffDrawsPlainText) {
  ViewerSession session(Document());
  session.Press('h');
  EXPECT_EQ(session.AttrAt(4, 5), 0xF0);
  EXPECT_EQ(session.AttrAt(5, 3), 0xF0);
  EXPECT_EQ(session.AttrAt(6, 2), 0xF0);
}

}  // namespace
}  // namespace inkpeek::testing
