// Files beyond the old limits: more than 4 GiB, more than 65,535 lines.

#include <gtest/gtest.h>

#include "support/viewer_session.h"
#include "support/virtual_file_dos.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

constexpr FileOffset kHole = (std::uint64_t{1} << 32) + 12'345;

// A first line, NULs past 4 GiB (which read as 4,096-byte pieces of one
// line), then thirty numbered lines.
VirtualFileDos SparseFile() {
  VirtualFileDos dos("huge.txt", 0);
  dos.Put(0, "first\r\n");
  dos.Put(kHole, "\r\n" + NumberedLines(30, "tail "));
  return dos;
}

TEST(LargeFiles, FileBeyondFourGigabytes) {
  VirtualFileDos dos = SparseFile();
  SessionOptions options;
  options.Dos.emplace(dos.Services());
  ViewerSession session(options);
  const LineNumber pieces = (kHole.Value() - 7 + 4095) / 4096;
  const LineNumber lines = 1 + pieces + 30;
  EXPECT_EQ(session.Viewer().Index().LineCount, lines);

  session.Press(kEnd);
  const PageNumber lastPage = PageOf(lines - 1, 23);
  const LineNumber top = FirstLineOf(lastPage, 23);
  const int lastRow = static_cast<int>(lines - top);
  EXPECT_EQ(document::Page(session.Position(), 23), lastPage);
  // Past six digits the number field widens; the title keeps its order.
  EXPECT_EQ(session.Row(0).substr(12, 14), std::to_string(top.Shown()) + " \x04 100%");
  EXPECT_EQ(session.Text(lastRow), " tail 30");

  session.Press(kPageUp);
  EXPECT_EQ(session.Position().TopLine, top - 23);
  session.Press(kPageDown);
  EXPECT_EQ(session.Position().TopLine, top);
  session.Press(kUp);
  EXPECT_EQ(session.Position(), (document::ViewPosition{top - 1, 0}));
  EXPECT_EQ(document::Page(session.Position(), 23), lastPage - 1);
  EXPECT_EQ(document::LineInPage(session.Position(), 23), 22u);
  EXPECT_EQ(session.Text(lastRow + 1), " tail 30");
  session.Press(kDown);
  EXPECT_EQ(session.Text(lastRow), " tail 30");

  session.Press('f');
  session.Type("tail 2\r");
  session.Press(kEnter);
  EXPECT_EQ(session.Viewer().Find().FindPosition, kHole + 2 + 8);
  EXPECT_EQ(session.Viewer().CurrentView().FoundLineNumber, lines - 29);
  EXPECT_EQ(session.Text(7), " tail 2");
}

TEST(LargeFiles, OneLineMovesCostTheSameAnywhere) {
  VirtualFileDos dos = SparseFile();
  SessionOptions options;
  options.Dos.emplace(dos.Services());
  ViewerSession session(options);
  auto bytesFor = [&](console::KeyCode k) {
    const std::uint64_t before = dos.BytesRead();
    session.Press(k);
    return dos.BytesRead() - before;
  };
  const std::uint64_t downAtTop = bytesFor(kDown);
  const std::uint64_t upAtTop = bytesFor(kUp);
  session.Press({kEnd, kUp, kUp});
  const std::uint64_t downAtEnd = bytesFor(kDown);
  const std::uint64_t upAtEnd = bytesFor(kUp);
  // One seek and at most a page of line pieces: 23 x 4 KiB, read in one block.
  for (std::uint64_t bytes : {downAtTop, upAtTop, downAtEnd, upAtEnd})
    EXPECT_LE(bytes, 64u * 1024 * 2);
}

}  // namespace
}  // namespace inkpeek::testing
