// UTF-8 text on a whole viewer: a DOS document converted to UTF-8 shows the
// screens of its original, row by row and colour by colour; characters code
// page 437 lacks take their display width; finds of typed letters outside
// ASCII land on their lines.

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>

#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

// What `iconv -f CP437 -t UTF-8` makes of the text, by the C library's own table.
std::string ConvertedToUtf8(const std::string& cp437) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  std::string in = cp437;
  std::string out(cp437.size() * 4, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size();
  std::size_t room = out.size();
  EXPECT_NE(iconv(converter, &from, &left, &to, &room), static_cast<std::size_t>(-1));
  iconv_close(converter);
  out.resize(out.size() - room);
  return out;
}

std::string WithLineFeeds(const std::string& text) {
  std::string lfOnly;
  for (const char c : text) {
    if (c != '\r') lfOnly += c;
  }
  return lfOnly;
}

void ExpectSameScreens(const ViewerSession& utf8, const ViewerSession& original, const char* when) {
  // The title's line number and percentage; the names differ in their folders.
  EXPECT_EQ(utf8.Row(0).substr(0, 26), original.Row(0).substr(0, 26)) << when;
  for (int row = 1; row < utf8.Rows(); ++row) {
    EXPECT_EQ(utf8.Shown(row), original.Shown(row)) << when << ", row " << row;
    for (int column = 0; column < platform::VideoAdapter::kColumns; ++column) {
      ASSERT_EQ(utf8.AttrAt(row, column), original.AttrAt(row, column))
          << when << ", row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(utf8.Position(), original.Position()) << when;
}

TEST(Utf8Text, AConvertedDosDocumentShowsTheScreensOfItsOriginal) {
  const std::string guide = ReadFile(INKPEEK_SOURCE_DIR "/samples/GUIDE.TXT");
  ASSERT_FALSE(guide.empty());
  for (const bool lfOnly : {false, true}) {
    const std::string original = lfOnly ? WithLineFeeds(guide) : guide;
    ViewerSession converted(ConvertedToUtf8(original));
    ViewerSession dos(original);
    const char* ends = lfOnly ? "LF" : "CR LF";
    SCOPED_TRACE(ends);
    ExpectSameScreens(converted, dos, "top");
    for (const console::KeyCode key :
         {kPageDown, kPageDown, kRight, kDown, kRight, kLeft, console::KeyCode{'<'}}) {
      for (auto* session : {&converted, &dos}) session->Press(key);
      ExpectSameScreens(converted, dos, "after a key");
    }
  }
}

TEST(Utf8Text, FindsAndTheTopLineSearchGoAsInTheOriginal) {
  const std::string guide = ReadFile(INKPEEK_SOURCE_DIR "/samples/GUIDE.TXT");
  const std::size_t contents = guide.find(" ....");
  ASSERT_NE(contents, std::string::npos);
  const auto contentsLine = static_cast<int>(
      std::count(guide.begin(), guide.begin() + static_cast<std::ptrdiff_t>(contents), '\n'));
  ViewerSession converted(ConvertedToUtf8(guide));
  ViewerSession dos(guide);
  for (auto* session : {&converted, &dos}) {
    session->Press('f');
    session->Type("line");
    session->Press(kEnter);
  }
  ExpectSameScreens(converted, dos, "F");
  for (const console::KeyCode key : {console::KeyCode{'n'}, console::KeyCode{'n'},
                                     console::KeyCode{'p'}, console::KeyCode{'a'}, kHome}) {
    for (auto* session : {&converted, &dos}) session->Press(key);
    ExpectSameScreens(converted, dos, "N, P, A");
  }
  for (int i = 0; i < contentsLine; ++i) {
    for (auto* session : {&converted, &dos}) session->Press(kDown);
  }
  const LineNumber contentsTop = converted.Position().TopLine;
  for (const console::KeyCode key : {console::KeyCode{'l'}, kAltL}) {
    for (auto* session : {&converted, &dos}) session->Press(key);
    ExpectSameScreens(converted, dos, "L, Alt-L");
    EXPECT_EQ(converted.Position().TopLine == contentsTop, key == kAltL);
  }
}

TEST(Utf8Text, CharactersTheCodePageLacksTakeTheirDisplayWidth) {
  ViewerSession session(
      "\xEF\xBB\xBF\xE2\x80\x9Cquotes\xE2\x80\x9D|\r\n"  // a byte-order mark, “quotes”
      "\xE6\xBC\xA2\xE5\xAD\x97|\r\n"                    // 漢字
      "\xF0\x9F\x98\x80|\r\n"                            // an emoji
      "e\xCC\x81|\r\n"                                   // e and a combining acute
      "caf\xC3\xA9 \xC2\x85|\r\n"                        // é of the code page, a C1 control
      "1234567|\r\n"
      "\xE6\xBC\xA2\t|\r\n"  // a tab after a wide character
      "\xCC\x81|\r\n");      // a mark at the line's start
  const struct {
    int Row;
    const char* Shown;
    int Bar;  // the column of the '|' after the characters
  } rows[] = {
      {1, " \xE2\x80\x9Cquotes\xE2\x80\x9D|", 9},
      {2, " \xE6\xBC\xA2\xE5\xAD\x97|", 5},
      {3, " \xF0\x9F\x98\x80|", 3},
      {4, " e\xCC\x81|", 2},
      {5, " caf\xC3\xA9 \xEF\xBF\xBD|", 7},
      {6, " 1234567|", 8},
      {7, " \xE6\xBC\xA2      |", 9},
      {8, "  \xCC\x81|", 2},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(session.Shown(r.Row), r.Shown) << r.Row;
    EXPECT_EQ(session.Row(r.Row)[static_cast<std::size_t>(r.Bar)], '|') << r.Row;
  }
  // é is the code page's byte, as in a DOS document.
  EXPECT_EQ(session.Row(5).substr(1, 4), "caf\x82");
}

TEST(Utf8Text, AWideCharacterCutByTheOffsetOrTheEdgeShowsAPlaceholder) {
  const std::string wide = "\xE6\xBC\xA2";  // 漢
  const std::string placeholder = "\xEF\xBF\xBD";
  std::string wides;
  for (int i = 0; i < 40; ++i) wides += wide;
  ViewerSession session("12345678" + wides + "\r\n123456789" + wides + "\r\n");
  // Row 1: the 36th wide character would take screen columns 79 and 80.
  std::string shown = " 12345678";
  for (int i = 0; i < 35; ++i) shown += wide;
  EXPECT_EQ(session.Shown(1), shown + placeholder);
  // Row 2, from text column 10 on: the second half of the first wide character first.
  session.Press(kRight);
  EXPECT_EQ(session.Shown(2).substr(0, 2 * 3), placeholder + wide);
  EXPECT_EQ(session.Shown(1).substr(0, 3), wide);
}

TEST(Utf8Text, OnAWideTerminalWideCharactersRunToItsLastColumn) {
  const std::string wide = "\xE6\xBC\xA2";  // 漢
  std::string wides;
  for (int i = 0; i < 70; ++i) wides += wide;
  SessionOptions options = WithText("12345678" + wides + "\r\n");
  options.Video = platform::VideoAdapter::AsTallAs(25, 132);
  ViewerSession session(options);
  // Columns 9 to 130 hold 61 of them; the 62nd would take columns 131 and 132.
  std::string shown = " 12345678";
  for (int i = 0; i < 61; ++i) shown += wide;
  EXPECT_EQ(session.Shown(1), shown + "\xEF\xBF\xBD");
}

TEST(Utf8Text, InvalidBytesPastTheFirst64KiBShowAsTheirGlyphs) {
  const std::string lead = "caf\xC3\xA9\r\n" + NumberedLines(9000);
  ASSERT_GT(lead.size(), 64u * 1024);
  ViewerSession session(lead + "bad \x82\xC3|\r\n");
  session.Press(kEnd);
  bool seen = false;
  for (int row = 1; row <= session.Viewer().CurrentLayout().RowsPerPage; ++row) {
    seen = seen || session.Text(row) == " bad \x82\xC3|";
  }
  EXPECT_TRUE(seen);
}

TEST(Utf8Text, AFindOfTypedLettersLandsOnTheirLine) {
  const struct {
    const char* Name;
    std::string Text;
  } files[] = {
      {"UTF-8", NumberedLines(40) +
                    "Die Gr\xC3\xB6\xC3\x9F"
                    "e \xCE\xA9\r\n" +
                    NumberedLines(10)},
      {"code page 437", NumberedLines(40) +
                            "Die Gr\x94\xE1"
                            "e \xEA\r\n" +
                            NumberedLines(10)},
  };
  for (const auto& file : files) {
    ViewerSession session(file.Text);
    session.Press('f');
    session.Type(
        "gR\x94\xE1"
        "E \xEA");  // Größe Ω, the ASCII letters in the other case
    session.Press(kEnter);
    EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, 40u) << file.Name;
    const int row = static_cast<int>(40 - session.Position().TopLine) + 1;
    EXPECT_EQ(session.Text(row),
              " Die Gr\x94\xE1"
              "e \xEA")
        << file.Name;
    EXPECT_EQ(session.AttrAt(row, 1), 0x0B) << file.Name;
    session.Press('n');
    EXPECT_EQ(session.Text(session.Viewer().CurrentLayout().BottomRow()), " Text Not Found!")
        << file.Name;
  }
}

// A long line's first piece ends before the character that would cross its
// 4,096th byte: the next row starts with that character whole, and a find
// lands on the piece that holds its hit.
TEST(Utf8Text, APieceOfALongLineEndsBetweenCharacters) {
  std::string accents;
  for (int i = 0; i < 2047; ++i) accents += "\xC3\xA9";                   // é, of the code page
  ViewerSession session("x" + accents + "\xE6\xBC\xA2tail\r\nnext\r\n");  // 漢 at 4,095
  EXPECT_EQ(session.Viewer().Index().LineCount, 3u);
  EXPECT_EQ(session.Row(1).substr(0, 4), " x\x82\x82");
  EXPECT_EQ(session.Shown(2), " \xE6\xBC\xA2tail");
  session.Press('f');
  session.Type("TAIL");
  session.Press(kEnter);
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, 1u);
}

// With the font loaded with code page 866, Cyrillic in UTF-8 text is that
// code page's bytes, as in a DOS document written on a Russian PC.
TEST(Utf8Text, WithAnotherCodePageItsCharactersAreItsBytes) {
  SessionOptions options = WithText(NumberedLines(30) +
                                    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                                    "\xD0\xBC\xD0\xB8\xD1\x80 \xE2\x94\x80\r\n");
  options.CurrentCodePage = *platform::CodePage::Numbered(866);
  ViewerSession session(options);
  session.Press('f');
  session.Type("\xAC\xA8\xE0");  // мир
  session.Press(kEnter);
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, 30u);
  EXPECT_EQ(session.Text(7), " \x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0 \xC4");
}

}  // namespace
}  // namespace inkpeek::testing
