// Start-up: the first page, the two bars, the start-up errors, and what the
// settings block decides before anything is shown.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/messages.h"
#include "support/viewer_session.h"
#include "support/virtual_file_dos.h"

namespace inkpeek::testing {
namespace {

using hue_mode::kAskMonitor;
using hue_mode::kEndAtOnce;

// Held as a std::string so each start-up error test compares the bottom row's text with the
// message's characters.
const std::string kFileNotFound(console::message::kFileNotFound);

// Forty numbered lines fill the 23 text rows between the title on row 0 and the command bar on row
// 24. The title's 57% fits 23 of the 40 lines being shown, 57.5 with its fraction dropped.
TEST(StartUp, ShowsTheFirstPageBetweenTheBars) {
  ViewerSession session(NumberedLines(40));
  EXPECT_EQ(session.Text(0).substr(0, 12), " Ink-Peek \x04 ");
  EXPECT_EQ(session.Row(0).substr(12, 13), "     1 \x04  57%");
  EXPECT_EQ(session.Row(0)[26], '\x04');
  // The title bar carries the file's name in capitals, VIEWED.TXT being the session's file.
  EXPECT_TRUE(session.Viewer().TheBars().TitleBar().find("/VIEWED.TXT") != std::string::npos);
  EXPECT_EQ(session.Text(1), " Line 1");
  EXPECT_EQ(session.Text(23), " Line 23");
  EXPECT_EQ(session.Row(24).substr(0, 13), " <\x18\x19\x1A\x1B Page\x18\x19");
  EXPECT_EQ(session.Row(24).substr(13, 36), " Home End F(ind) N(ext) P(rev) H(ues");
  // Column 49 is the hue mark: '\x13' with hues on and '!' with them off, as the colour monitor
  // test checks.
  EXPECT_EQ(session.Row(24).substr(49, 29), "\x13)   B(ookmark) Q(uit) ?=Help");
  for (int column : {0, 40, 79}) {
    EXPECT_EQ(session.AttrAt(0, column), 0x3F);
    EXPECT_EQ(session.AttrAt(5, column), 0xF0);
    EXPECT_EQ(session.AttrAt(24, column), 0x3F);
  }
}

// A fresh session for each key, since the first quit key already ends the program.
TEST(StartUp, QuitKeysEndTheProgram) {
  for (console::KeyCode quit :
       {console::KeyCode{'q'}, console::KeyCode{'Q'}, console::key::kEscape}) {
    ViewerSession session(NumberedLines(3));
    session.Press(quit);
    EXPECT_TRUE(session.Finished());
  }
}

// After the key, the viewer tells why, for standard error.
TEST(StartUp, FileThatCannotBeOpenedWaitsForOneKey) {
  // The first two reasons are the C library's texts for ENOENT and EISDIR. /dev/zero exists but is
  // a device, so the viewer gives its own reason.
  TempDir dir;
  const std::pair<std::string, std::string> cases[] = {
      {dir.Path().string() + "/missing.txt", "No such file or directory"},
      {dir.Path().string(), "Is a directory"},
      {"/dev/zero", "Not a regular file"},
  };
  for (const auto& [name, reason] : cases) {
    SessionOptions options;
    options.Word = name;
    ViewerSession session(options);
    // The error waits on the bottom row. Any key, here 'x', ends the program, and the failure
    // reads "name: reason".
    EXPECT_EQ(session.Text(24), kFileNotFound) << name;
    EXPECT_FALSE(session.Finished());
    session.Press('x');
    EXPECT_TRUE(session.Finished());
    EXPECT_EQ(session.Viewer().StartFailure(), name + ": " + reason);
  }
}

TEST(StartUp, NoFileNameAndNoDefaultIsAnError) {
  // Default options carry no file name, so there is nothing to open.
  ViewerSession session(SessionOptions{});
  EXPECT_EQ(session.Text(24), kFileNotFound);
  session.Press(console::key::kEnter);
  EXPECT_TRUE(session.Finished());
  EXPECT_TRUE(session.Viewer().StartFailure().starts_with("no file named (usage: inkpeek FILE"));
}

// An empty StartFailure is what sets a normal quit apart from a start-up error.
TEST(StartUp, AViewedFileIsNoFailure) {
  ViewerSession session(NumberedLines(3));
  session.Press('q');
  EXPECT_TRUE(session.Finished());
  EXPECT_EQ(session.Viewer().StartFailure(), "");
}

TEST(StartUp, RefusedIndexMemoryIsReported) {
  SessionOptions options = WithText("text\r\n");
  // The hook sees the byte count of each allocation and refuses it by returning true. Refusing the
  // exact size of a page-offset chunk denies the first chunk, so even a one-line file cannot
  // start.
  options.RefuseMemory = [](std::size_t bytes) {
    return bytes == document::PageOffsets::kChunkBytes;
  };
  ViewerSession session(options);
  EXPECT_EQ(session.Text(24), "Insufficient Memory!");
  session.Press('q');
  EXPECT_TRUE(session.Finished());
}

TEST(StartUp, AnIndexThatCannotGrowSaysWhereTheFileShownEnds) {
  SessionOptions options = WithText(NumberedLines(100'000));
  // The first chunk of 4,096 pages fits; room for more is refused.
  options.RefuseMemory = [chunks = 0](std::size_t bytes) mutable {
    // The post-increment lets the first chunk request through, because 0 is not > 0. Each later
    // request finds chunks above 0 and is refused.
    return bytes == document::PageOffsets::kChunkBytes && chunks++ > 0;
  };
  ViewerSession session(options);
  // The 4,096 indexed pages of 23 rows hold 4096 × 23 = 94208 lines.
  EXPECT_EQ(session.Text(24), " Not enough memory: the file is shown up to line 94208");
  EXPECT_EQ(session.Text(1), " Line 1");
  session.Press('x');
  // Unlike a start-up error, this message does not end the program on a key. The bar comes back
  // instead.
  EXPECT_FALSE(session.Finished());
  EXPECT_EQ(session.Row(24).substr(54, 24), "B(ookmark) Q(uit) ?=Help");
  session.Press(console::key::kEnd);
  EXPECT_EQ(session.Position().TopLine, 94185u);
  EXPECT_EQ(session.Text(1), " Line 94186");
  session.Press(console::key::kPageDown);
  EXPECT_EQ(session.Position().TopLine, 94185u);
}

TEST(StartUp, ANameTooLongForTheTitleShowsItsEnd) {
  const std::string name =
      "/home/someone/projects/an old archive of documents/1994/the quarterly report.txt";
  VirtualFileDos dos(name, 0);
  std::string emptyLines;
  for (int i = 0; i < 1'000'100; ++i) emptyLines += "\r\n";
  dos.Put(0, emptyLines);
  SessionOptions options;
  options.Dos.emplace(dos.Services());
  ViewerSession session(options);
  // The name is too long for the title, so it is shown from "..." on with its end kept.
  EXPECT_EQ(session.Row(0).substr(28), "...RCHIVE OF DOCUMENTS/1994/THE QUARTERLY REPORT.TXT");
  session.Press(console::key::kEnd);  // seven digits of line number leave the name less room
  EXPECT_EQ(session.Row(0).substr(12, 8), "1000087 ");
  EXPECT_EQ(session.Row(0).substr(29), "...CHIVE OF DOCUMENTS/1994/THE QUARTERLY REPORT.TXT");
}

// End-at-once mode finishes before any write: row 0 stays empty and the cursor shape keeps its
// power-on start line.
TEST(StartUp, HueModeFiveEndsBeforeTheScreenIsTouched) {
  SessionOptions options = WithText("text\r\n");
  options.ActiveSettings.HueMode = kEndAtOnce;
  ViewerSession session(options);
  EXPECT_TRUE(session.Finished());
  EXPECT_EQ(session.Text(0), "");
  EXPECT_EQ(session.Bios().Adapter.CursorStart(), 0x06);  // untouched since power-on
}

TEST(StartUp, ColourMonitorQuestionTakesOnlyYOrN) {
  struct Case {
    console::KeyCode Answer;
    std::uint8_t HueMode;
    std::uint8_t ColorMonitor;
  };
  for (const Case& c : {Case{'y', 1, 1}, Case{'Y', 1, 1}, Case{'n', 0, 0}, Case{'N', 0, 0}}) {
    SessionOptions options = WithText("text\r\n");
    options.ActiveSettings.HueMode = kAskMonitor;
    ViewerSession session(options);
    // The question sits on row 14 from column 19. SettingsChanged is already true while it waits.
    EXPECT_EQ(session.Row(14).substr(19, 41), console::message::kColourQuestion);
    EXPECT_EQ(session.AttrAt(14, 19), 0x1F);
    EXPECT_TRUE(session.Viewer().CurrentSettings().SettingsChanged);
    // Keys other than y, Y, n and N leave the question in place.
    session.Press({'x', console::key::kDown});
    EXPECT_EQ(session.Row(14).substr(19, 41), console::message::kColourQuestion);
    session.Press(c.Answer);
    // The answer sets HueMode and ColorMonitor together, to 1 for yes and 0 for no.
    EXPECT_EQ(session.Viewer().CurrentSettings().Block.HueMode, c.HueMode);
    EXPECT_EQ(session.Viewer().CurrentSettings().Block.ColorMonitor, c.ColorMonitor);
    EXPECT_EQ(session.Text(1), " text");
    EXPECT_EQ(session.Row(24)[49], c.HueMode == 1 ? '\x13' : '!');
  }
}

TEST(StartUp, NameWithBlanksIsOneWord) {
  TempDir dir;
  SessionOptions options;
  // The blank stays inside the one file name, not two words.
  options.Word = dir.Write("my notes.txt", "hello\r\n");
  ViewerSession session(options);
  EXPECT_EQ(session.Text(1), " hello");
  EXPECT_TRUE(session.Viewer().TheBars().TitleBar().find("/MY NOTES.TXT") != std::string::npos);
}

}  // namespace
}  // namespace inkpeek::testing

namespace inkpeek::testing {
namespace {

// A blocking open of a FIFO for reading waits for a writer, so this test returns only if the pipe
// is refused without such an open.
TEST(StartUp, FifoIsRefusedWithoutWaitingForAWriter) {
  TempDir dir;
  const std::string fifo = (dir.Path() / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SessionOptions options;
  options.Word = fifo;
  ViewerSession session(options);
  EXPECT_EQ(session.Text(24), kFileNotFound);
}

TEST(StartUp, UnreadableFileIsRefused) {
  // Root ignores the mode bits when reading, so a mode of 0 would not stop it.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  SessionOptions options;
  options.Word = dir.Write("secret.txt", "hidden\r\n");
  chmod(options.Word->c_str(), 0);
  ViewerSession session(options);
  EXPECT_EQ(session.Text(24), kFileNotFound);
}

}  // namespace
}  // namespace inkpeek::testing

namespace inkpeek::testing {
namespace {

TEST(StartUp, UnknownHueModesMeanHuesOn) {
  // Each unknown mode is read as 1 but not marked as a settings change. The 'h' toggle then
  // reaching 0 shows the stored value really is 1.
  for (std::uint8_t mode : {3, 4, 6, 0xFF}) {
    SessionOptions options = WithText("1. numbered\r\n");
    options.ActiveSettings.HueMode = mode;
    ViewerSession session(options);
    EXPECT_EQ(session.Viewer().CurrentSettings().Block.HueMode, 1) << int{mode};
    EXPECT_FALSE(session.Viewer().CurrentSettings().SettingsChanged);
    // With hues on, the numbered line's first cell gets 0xF1 rather than the plain text colour.
    EXPECT_EQ(session.AttrAt(1, 1), 0xF1);
    session.Press('h');
    EXPECT_EQ(session.Viewer().CurrentSettings().Block.HueMode, 0);
  }
}

}  // namespace
}  // namespace inkpeek::testing
