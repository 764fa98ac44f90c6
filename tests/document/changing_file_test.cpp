// A file that changes while it is viewed: every command goes on working on
// what can be read, and rows that cannot be read stay blank. The page index
// reads large files through mapped windows of their bytes where they lie; a file that
// shrinks then, even in the middle of a window, is read as it is now.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "document/viewed_file.h"
#include "support/forwarding_files.h"
#include "support/viewer_session.h"
#include "support/virtual_file_dos.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

// Lines as the line reader finds them in CR LF text, a last one without its end included.
std::size_t LinesIn(const std::string& text) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", at);
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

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
  EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
}

TEST(ChangingFile, TruncatedWhileViewed) {
  VirtualFileDos dos("shrinking.txt", 0);
  dos.Put(0, NumberedLines(200));
  SessionOptions options;
  options.Dos.emplace(dos.Services());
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

TEST(ChangingFile, TruncatedWhileViewedThroughWindows) {
  // Large enough that the index is built through mapped windows of the file.
  ViewerSession session(NumberedLines(20'000));
  EXPECT_EQ(session.Viewer().Index().LineCount, 20'000u);
  session.Press({kEnd, kPageUp});
  ASSERT_EQ(::truncate(session.FilePath().c_str(), 100'000), 0);
  EveryCommand(session);
  session.Press({'r', 'r'});  // the index rebuilt over what is left
  EXPECT_EQ(session.Viewer().Index().LineCount, LinesIn(NumberedLines(20'000).substr(0, 100'000)));
  ASSERT_EQ(::truncate(session.FilePath().c_str(), 0), 0);
  EveryCommand(session);
}

// The real file services, but the file is cut short at the start of every
// window, before the scan touches the bytes the window was made for.
// Built before the forwarding base that uses it.
struct RealFileServices {
  platform::PosixDos Posix{std::nullopt};
};

class ShrinkingUnderWindows final : private RealFileServices, public ForwardingFiles {
 public:
  ShrinkingUnderWindows(std::string path, FileOffset keep)
      : ForwardingFiles(Posix), path_(std::move(path)), keep_(keep) {}

  bool ScanWindow(platform::DosHandle handle, FileOffset offset, std::size_t length,
                  platform::WindowScan scan, void* context) override {
    Cut cut{path_, keep_, scan, context};
    ++windows_;
    return Real().ScanWindow(handle, offset, length, CutThenScan, &cut);
  }
  // Both parts cut the file before they scan, so that either may be the one
  // that meets its new end.
  bool ScanWindowInTwo(platform::DosHandle handle, FileOffset offset, std::size_t length,
                       platform::WindowScan scan, platform::WindowScan beside,
                       void* context) override {
    Cut cut{path_, keep_, scan, context};
    Cut cutBeside{path_, keep_, beside, context};
    CutBoth both{&cut, &cutBeside};
    ++windows_;
    ++windowsInTwo_;
    return Real().ScanWindowInTwo(handle, offset, length, CutThenScanHere, CutThenScanBeside,
                                  &both);
  }

  int Windows() const { return windows_; }
  int WindowsInTwo() const { return windowsInTwo_; }

 private:
  struct Cut {
    const std::string& Path;
    FileOffset Keep;
    platform::WindowScan Scan;
    void* Context;
  };
  static void CutThenScan(std::span<const std::uint8_t> bytes, void* context) {
    const auto& cut = *static_cast<Cut*>(context);
    if (::truncate(cut.Path.c_str(), static_cast<off_t>(cut.Keep)) != 0) return;
    cut.Scan(bytes, cut.Context);
  }
  struct CutBoth {
    Cut* Here;
    Cut* Beside;
  };
  static void CutThenScanHere(std::span<const std::uint8_t> bytes, void* context) {
    CutThenScan(bytes, static_cast<CutBoth*>(context)->Here);
  }
  static void CutThenScanBeside(std::span<const std::uint8_t> bytes, void* context) {
    CutThenScan(bytes, static_cast<CutBoth*>(context)->Beside);
  }

  std::string path_;
  FileOffset keep_;
  int windows_ = 0;
  int windowsInTwo_ = 0;
};

// Whole windows and windows in two parts, one of them on another thread.
TEST(ChangingFile, ShrunkInTheMiddleOfAWindow) {
  const struct {
    const char* Name;
    document::WindowSizes Sizes;
    bool InTwo;
  } ways[] = {{"whole windows", {}, false},
              {"windows in two", {.Window = 256 << 10, .InTwoPartsFrom = 1}, true}};
  for (const auto& way : ways) {
    TempDir dir;
    const std::string text = NumberedLines(30'000);
    const std::string path = dir.Write("f", text);
    constexpr std::size_t kKept = 150'000;
    ShrinkingUnderWindows dos(path, kKept);
    platform::Allocator memory;
    document::ViewedFile files(dos, memory, way.Sizes);
    EXPECT_TRUE(files.OpenFile(path, platform::Access::kRead));
    std::vector<FileOffset> ends(100'000);
    const document::PassResult passed = files.PassLineGroups(1, ends);
    EXPECT_GE(dos.Windows(), 1) << way.Name;
    EXPECT_EQ(dos.WindowsInTwo() > 0, way.InTwo) << way.Name;
    // Every line of what is left, each ending where it does in the text.
    const std::string kept = text.substr(0, kKept);
    ASSERT_EQ(passed.Groups, LinesIn(kept)) << way.Name;
    for (std::size_t line = 0, at = 0; line < passed.Groups; ++line) {
      at = kept.find("\r\n", at) + 2;
      if (at == 1) at = kept.size();
      ASSERT_EQ(ends[line], at) << way.Name << ", line " << line;
    }
    EXPECT_EQ(passed.Next, kKept) << way.Name;
  }
}

TEST(ChangingFile, AppendedWhileViewed) {
  VirtualFileDos dos("growing.txt", 0);
  dos.Put(0, NumberedLines(30));
  SessionOptions options;
  options.Dos.emplace(dos.Services());
  ViewerSession session(options);
  dos.Put(dos.Size(), NumberedLines(300, "More "));
  EveryCommand(session);
  session.Press({'r', 'r', kEnd});  // a rebuilt index takes in what was appended
  EXPECT_EQ(session.Viewer().Index().LineCount, 330u);
  EXPECT_EQ(session.Text(330 - static_cast<int>(session.Position().TopLine)), " More 300");
}

TEST(ChangingFile, AFindPastTheEndOfTheIndexShowsTheHitAndMovesOnFromIt) {
  VirtualFileDos dos("log.txt", 0);
  dos.Put(0, NumberedLines(100));
  SessionOptions options;
  options.Dos.emplace(dos.Services());
  ViewerSession session(options);
  dos.Put(dos.Size(), NumberedLines(1000, "More ") + "the NEEDLE line\r\nafter it\r\n");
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
  ViewerSession session(NumberedLines(200));
  ASSERT_EQ(::unlink(session.FilePath().c_str()), 0);
  EveryCommand(session);
  EXPECT_EQ(session.Viewer().Index().LineCount, 200u);
}

}  // namespace
}  // namespace inkpeek::testing
