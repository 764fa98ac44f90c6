// A file that changes while it is viewed: every command goes on working on
// what can be read, and rows that cannot be read stay blank.

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/viewer_session.h"
#include "support/virtual_file_dos.h"

namespace inkpeek::testing {
namespace {

using namespace key;

void EveryCommand(ViewerSession& session) {
  session.Press({kEnd, kPageUp, kPageDown, kUp, kDown, kDown, kHome, kRight, kLeft, '<', 'b', kEnd,
                 'j', 'w'});
  session.Press('f');
  session.Type("Line 150");
  session.Press(kEnter);
  if (session.Text(24) == " Text Not Found!") session.Press('x');
  session.Press({'n'});
  if (session.Text(24) == " Text Not Found!") session.Press('x');
  session.Press({'p'});
  if (session.Text(24) == " Text Not Found!") session.Press('x');
  session.Press(
      {kHome, 'l', kAltL, kAltP, kAltT, kDown, 'h', 't', 't', '?', 'x', kF9, 'r', 'r', kEnd});
  ASSERT_FALSE(session.Finished());
  EXPECT_EQ(session.Row(0).substr(0, 9), " Ink-Peek");
  EXPECT_EQ(session.Row(24).substr(54, 24), "B(ookmark) Q(uit) ?=Help");
}

TEST(ChangingFile, TruncatedWhileViewed) {
  VirtualFileDos dos("shrinking.txt", 0);
  dos.Put(0, numberedLines(200));
  SessionOptions options;
  options.dos = &dos;
  ViewerSession session(options);
  session.Press({kPageDown, kPageDown, kPageDown});
  dos.Truncate(40);
  session.Press({kPageUp, kDown});
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(session.Text(row), "") << row;
  EveryCommand(session);
  dos.Truncate(0);
  EveryCommand(session);
  EXPECT_EQ(session.Viewer().Index().LineCount, 0u);
}

TEST(ChangingFile, AppendedWhileViewed) {
  VirtualFileDos dos("growing.txt", 0);
  dos.Put(0, numberedLines(30));
  SessionOptions options;
  options.dos = &dos;
  ViewerSession session(options);
  dos.Put(dos.Size(), numberedLines(300, "More "));
  EveryCommand(session);
  session.Press({'r', 'r', kEnd});  // a rebuilt index takes in what was appended
  EXPECT_EQ(session.Viewer().Index().LineCount, 330u);
  EXPECT_EQ(session.Text(330 - static_cast<int>(session.Position().TopLine)), " More 300");
}

TEST(ChangingFile, AFindPastTheEndOfTheIndexShowsTheHitAndMovesOnFromIt) {
  VirtualFileDos dos("log.txt", 0);
  dos.Put(0, numberedLines(100));
  SessionOptions options;
  options.dos = &dos;
  ViewerSession session(options);
  dos.Put(dos.Size(), numberedLines(1000, "More ") + "the NEEDLE line\r\nafter it\r\n");
  session.Press('f');
  session.Type("needle");
  session.Press(kEnter);
  // Line 1101 (0-based 1100), six rows below the top.
  EXPECT_EQ(session.Position().TopLine, 1094u);
  EXPECT_EQ(session.Text(7), " the NEEDLE line");
  EXPECT_EQ(session.AttrAt(7, 5), 0x0B);
  EXPECT_EQ(session.Text(1), " More 995");
  EXPECT_EQ(session.Text(8), " after it");
  session.Press(kDown);
  EXPECT_EQ(session.Position().TopLine, 1095u);
  EXPECT_EQ(session.Text(6), " the NEEDLE line");
  EXPECT_EQ(session.Text(7), " after it");
  EXPECT_EQ(session.Text(1), " More 996");
  session.Press({kDown, kDown, kDown, kDown, kDown, kDown, kDown});
  EXPECT_EQ(session.Text(1), " after it");
  session.Press(kDown);  // the last line stays on top
  EXPECT_EQ(session.Text(1), " after it");
  session.Press(kPageUp);
  EXPECT_EQ(session.Position().TopLine, 1101u - 23u);
  EXPECT_EQ(session.Text(1), " More 979");
  session.Press(kUp);
  EXPECT_EQ(session.Text(1), " More 978");
  session.Press('n');  // no second needle
  EXPECT_EQ(session.Text(24), " Text Not Found!");
  session.Press('x');
  session.Press('p');
  session.Press('x');
  session.Press(kEnd);  // the last page the index knows
  EXPECT_EQ(session.Position().TopLine, 92u);
  EXPECT_EQ(session.Text(1), " Line 93");
  EXPECT_EQ(session.Text(9), " More 1");
  session.Press({'r', 'r', kEnd});  // a rebuilt index takes in what was appended
  EXPECT_EQ(session.Viewer().Index().LineCount, 1102u);
}

TEST(ChangingFile, DeletedWhileViewed) {
  ViewerSession session(numberedLines(200));
  ASSERT_EQ(::unlink(session.FilePath().c_str()), 0);
  EveryCommand(session);
  EXPECT_EQ(session.Viewer().Index().LineCount, 200u);
}

}  // namespace
}  // namespace inkpeek::testing
