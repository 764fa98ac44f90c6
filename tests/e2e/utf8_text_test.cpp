// Today's text in the real program on a terminal: UTF-8 files show the
// characters they hold in their display widths, finds of typed letters outside
// ASCII land on their lines, printing sends the file's own bytes, and a Unix
// log with progress CRs shows one row per line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "path_in_front.h"
#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

// “quotes”, 漢字 and an emoji, each followed by a bar.
const std::string kUtf8Lines =
    "\xE2\x80\x9Cquotes\xE2\x80\x9D|\n"
    "\xE6\xBC\xA2\xE5\xAD\x97|\n"
    "\xF0\x9F\x98\x80|\n"
    "Gr\xC3\xB6\xC3\x9F"
    "e|\n";

class Utf8TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  std::unique_ptr<PtySession> View(const std::string& contents, PtyOptions options = {}) {
    return StartedViewer(INKPEEK_BINARY, {dir_.Write("today.txt", contents)}, options);
  }

  TempDir dir_;
};

TEST_F(Utf8TextTest, CharactersShowAsThemselvesWithTheColumnsAfterThemAligned) {
  auto session = View(kUtf8Lines);
  const struct {
    int Row;
    std::vector<std::pair<int, std::string>> Cells;  // column, what it shows
  } rows[] = {
      {1, {{1, "\u201C"}, {8, "\u201D"}, {9, "|"}}},
      {2, {{1, "\u6F22"}, {3, "\u5B57"}, {5, "|"}}},
      {3, {{1, "\U0001F600"}, {3, "|"}}},
      {4, {{3, "\u00F6"}, {4, "\u00DF"}, {6, "|"}}},
  };
  for (const auto& r : rows) {
    for (const auto& [column, text] : r.Cells) {
      EXPECT_EQ(session->CellAt(r.Row, column).Text, text)
          << "row " << r.Row << " column " << column << "\n"
          << session->ScreenText();
    }
  }
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

// Moves that put other cells where wide characters stood, and wide ones
// where narrow ones stood: every row shows what the adapter holds.
TEST_F(Utf8TextTest, WideCharactersFollowMovesAcrossAndDown) {
  std::string wides;
  for (int i = 0; i < 50; ++i) wides += "\xE6\xBC\xA2";  // 漢
  auto session = View("x" + wides + "\nabcdefghijklmnopqrstuvwxyz\n" + wides + "\n");
  const auto shows = [&](int row, const std::string& start) {
    return session->WaitUntil([&] { return session->RowText(row).starts_with(start); });
  };
  EXPECT_TRUE(shows(1, " x\u6F22\u6F22")) << session->ScreenText();
  session->SendKey(Key::kRight);  // from text column 10: the second half of the fifth wide one
  EXPECT_TRUE(shows(1, "\uFFFD\u6F22\u6F22")) << session->ScreenText();
  EXPECT_TRUE(shows(2, "klmnop")) << session->ScreenText();
  EXPECT_TRUE(shows(3, "\u6F22\u6F22")) << session->ScreenText();
  session->SendKey(Key::kDown);  // the rows move up under the wide characters
  EXPECT_TRUE(shows(1, "klmnop")) << session->ScreenText();
  EXPECT_TRUE(shows(2, "\u6F22\u6F22")) << session->ScreenText();
  session->SendKey(Key::kLeft);
  EXPECT_TRUE(shows(1, " abcdef")) << session->ScreenText();
  EXPECT_TRUE(shows(2, " \u6F22\u6F22")) << session->ScreenText();
  EXPECT_EQ(session->CellAt(2, 79).Text, "\uFFFD");  // the 40th wide one would cross the edge
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

TEST_F(Utf8TextTest, ANonUtf8LocaleShowsAPlaceholderPerColumn) {
  PtyOptions options;
  options.Locale = "C";
  auto session = View(kUtf8Lines, options);
  EXPECT_EQ(session->RowText(1).substr(0, 10), " ?quotes?|") << session->ScreenText();
  EXPECT_EQ(session->RowText(2).substr(0, 6), " ????|") << session->ScreenText();
  EXPECT_EQ(session->RowText(3).substr(0, 4), " ??|") << session->ScreenText();
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

TEST_F(Utf8TextTest, AFindOfTypedLettersLandsOnTheirLine) {
  std::string lead;
  for (int i = 1; i <= 60; ++i) lead += "Line " + std::to_string(i) + "\n";
  auto session = View(lead + kUtf8Lines);
  session->Send("f");
  ASSERT_TRUE(session->WaitQuiet());
  for (const char32_t c : std::u32string(U"gr\u00F6\u00DFE")) session->SendCharacter(c);
  session->Send("\r");
  // The hit's line stands six rows below the top, in the find colours.
  EXPECT_TRUE(session->WaitUntil([&] {
    return session->RowText(7).starts_with(" Gr\u00F6\u00DFe|");
  })) << session->ScreenText();
  EXPECT_EQ(session->CellAt(7, 1).Background, TerminalColour::Indexed(0));
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

TEST_F(Utf8TextTest, AnLfLogWithProgressCrsShowsOneRowPerLine) {
  std::string log;
  for (int i = 1; i <= 100; ++i) {
    log += "fetch " + std::to_string(i) + " 10%\rfetch " + std::to_string(i) + " 100%\n";
  }
  auto session = View(log);
  EXPECT_TRUE(session->RowText(1).starts_with(" fetch 1 10%\u266Afetch 1 100% "))
      << session->ScreenText();
  EXPECT_TRUE(session->RowText(2).starts_with(" fetch 2 10%")) << session->ScreenText();
  session->SendKey(Key::kEnd);
  EXPECT_TRUE(session->WaitUntil([&] { return session->ScreenContains("fetch 100 100%"); }))
      << session->ScreenText();
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
}

TEST_F(Utf8TextTest, PrintingSendsTheUtf8Bytes) {
  const fs::path bin = dir_.Path() / "bin";
  fs::create_directory(bin);
  const std::string printed = (dir_.Path() / "printed").string();
  const std::string lp = dir_.Write("bin/lp", "#!/bin/sh\nexec cat > '" + printed + "'\n");
  fs::permissions(lp, fs::perms::owner_all);
  PathInFront path(bin);
  auto session = View("\xEF\xBB\xBF" + kUtf8Lines);
  session->SendCharacter('p', KeyModifiers{.Alt = true});
  EXPECT_TRUE(session->WaitQuiet());
  session->Send("q");
  EXPECT_EQ(ExitCode(session->WaitForExit()), 0);
  std::string expected = "\xEF\xBB\xBF";
  for (const char c : kUtf8Lines) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ReadFile(printed), expected);
}

TEST_F(Utf8TextTest, ACodePage866DocumentShowsCyrillicWithTheOption) {
  // "Привет, мир" and a rule, as a Russian PC wrote them.
  const std::string file =
      dir_.Write("russian.txt", "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0\r\n\xC4\xC4\xC4\r\n");
  PtySession session(INKPEEK_BINARY, {"--code-page", "866", file}, {});
  EXPECT_TRUE(session.WaitForText("\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440"))
      << session.ScreenText();
  // The rule's row may reach the terminal in a later read than the greeting's.
  EXPECT_TRUE(session.WaitUntil([&] {
    return session.RowText(2).starts_with(" \u2500\u2500\u2500");
  })) << session.ScreenText();
  EXPECT_NE(session.RowText(0).find("RUSSIAN.TXT"), std::string::npos) << session.ScreenText();
  session.Send("q");
  EXPECT_EQ(ExitCode(session.WaitForExit()), 0);
}

TEST_F(Utf8TextTest, AnUnknownCodePageIsRefused) {
  PtySession session(INKPEEK_BINARY, {"--code-page", "1252", "x.txt"}, {});
  EXPECT_EQ(ExitCode(session.WaitForExit()), 1);
}

}  // namespace
}  // namespace inkpeek::testing
