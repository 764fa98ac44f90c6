// Printing through the spooler: the bytes sent for the whole file and for
// top-line printing, and printers that fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/messages.h"
#include "document/viewed_file.h"
#include "support/viewer_session.h"
#include "support/virtual_file_dos.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

// A spooler that records what it is sent.
class FakeSpooler {
 public:
  FakeSpooler() {
    script_ = dir_.Write("lp", "#!/bin/sh\nexec cat >> '" + Output() + "'\n");
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
  }
  std::string Output() const { return (dir_.Path() / "printed").string(); }
  std::string Printed() const { return ReadFile(Output()); }
  SessionOptions Options(std::string text) const {
    SessionOptions options = WithText(std::move(text));
    options.PrinterCommand = {script_, "-s"};
    return options;
  }

 private:
  TempDir dir_;
  std::string script_;
};

TEST(Printing, WholeFileAsTheReaderDeliversIt) {
  FakeSpooler spooler;
  {
    ViewerSession session(spooler.Options("one\r\n\r\n\ttab \x01\r\nlone\rlast"));
    session.Press({kDown, kAltP});
    EXPECT_EQ(session.Position().TopLine, 1u);
    EXPECT_EQ(session.Text(1), "");
    EXPECT_EQ(session.Viewer().Find().FindPosition, 0u);
    EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
  }
  EXPECT_EQ(spooler.Printed(), "one\r\n\r\n\ttab \x01\r\nlone\r\nlast\r\n");
}

TEST(Printing, Utf8TextGoesAsTheFileHoldsIt) {
  FakeSpooler spooler;
  std::string accents;
  for (int i = 0; i < 2048; ++i) accents += "\xC3\xA9";
  const std::string text =
      "\xEF\xBB\xBF\xE2\x80\x9Cq\xE2\x80\x9D \xE6\xBC\xA2\xF0\x9F\x98\x80\n"
      "x" +
      accents + "\n";
  {
    ViewerSession session(spooler.Options(text));
    session.Press(kAltP);
  }
  // The long line's first piece ends before the character that would cross it.
  EXPECT_EQ(spooler.Printed(),
            "\xEF\xBB\xBF\xE2\x80\x9Cq\xE2\x80\x9D \xE6\xBC\xA2\xF0\x9F\x98\x80\r\n"
            "x" +
                accents.substr(0, 4094) + "\r\n\xC3\xA9\r\n");
}

TEST(Printing, WholeFileGoesInLargeWrites) {
  for (const bool lfOnly : {false, true}) {
    std::string text = NumberedLines(20'000);
    if (lfOnly) std::erase(text, '\r');
    VirtualFileDos dos("big.txt", 0);
    dos.Put(0, text + "last");
    SessionOptions options;
    options.Dos.emplace(dos.Services());
    ViewerSession session(options);
    session.Press(kAltP);
    EXPECT_EQ(dos.Printed(), NumberedLines(20'000) + "last\r\n") << lfOnly;
    EXPECT_LE(dos.PrinterWrites(), dos.Printed().size() / (32 * 1024) + 1) << lfOnly;
  }
}

// The lines as the line reader reads them one by one, each followed by CR LF.
std::string LinesAsRead(const std::string& text) {
  VirtualFileDos dos("f", 0);
  dos.Put(0, text);
  platform::Allocator memory;
  document::ViewedFile files(dos, memory);
  EXPECT_TRUE(files.OpenFile("f", platform::Access::kRead));
  std::string lines;
  while (const auto line = files.NextLine()) {
    lines.append(reinterpret_cast<const char*>(line->Text), line->Length).append("\r\n");
  }
  return lines;
}

// `lines` again and again, to well past the first 64 KiB read.
std::string Repeated(const std::string& lines) {
  std::string bytes;
  while (bytes.size() < 150'000) bytes += lines;
  return bytes;
}

// Lines of every length from 0 to 150, so that ends fall on every byte of a
// 64-byte block.
std::string EveryShortLength(const std::string& end) {
  std::string bytes;
  for (int length = 0; length <= 150; ++length) bytes += std::string(length, 'a') + end;
  return bytes;
}

// Most lines of CR LF text go to the printer as the file holds them; every
// other kind of line is still printed as the reader reads it.
TEST(Printing, WholeFileIsEveryLineAsReadWhateverTheBytes) {
  const struct {
    const char* Name;
    std::string Text;
  } cases[] = {
      {"CR LF lines", Repeated(EveryShortLength("\r\n"))},
      {"lone CRs among them", Repeated(EveryShortLength("\r\n") + "a\r\nb\r\r\nc\r\n\r\r\r\n")},
      {"lone CRs", Repeated(EveryShortLength("\r"))},
      {"LFs inside lines are text", Repeated("x\ny\r\n\n\r\n" + EveryShortLength("\r\n"))},
      {"pieces and lines of 4,096 bytes",
       Repeated(std::string(4095, 'w') + "\r\n" + std::string(4096, 'x') + "\r\n" +
                std::string(4097, 'y') + "\r\n" + std::string(9000, 'z') + "\r\n" +
                EveryShortLength("\r\n"))},
      {"a CR at the end of a read, its LF after it",
       std::string(65'535 - 1000, 'a') + "\r\n" + std::string(998, 'b') + "\r\nnext\r\n"},
      {"final Ctrl-Z", Repeated(EveryShortLength("\r\n")) + "last\x1A"},
      {"Ctrl-Z after the last end", Repeated(EveryShortLength("\r\n")) + "\x1A"},
      {"last line without an end", Repeated(EveryShortLength("\r\n")) + "tail"},
      {"LF lines", Repeated(EveryShortLength("\n"))},
  };
  for (const auto& c : cases) {
    VirtualFileDos dos("big.txt", 0);
    dos.Put(0, c.Text);
    SessionOptions options;
    options.Dos.emplace(dos.Services());
    ViewerSession session(options);
    session.Press(kAltP);
    EXPECT_EQ(dos.Printed(), LinesAsRead(c.Text)) << c.Name;
  }
}

// The message is seen while the lines go to the printer, not only once the
// next key is awaited.
TEST(Printing, ThePrintingMessageIsShownBeforeTheWorkStarts) {
  FakeSpooler spooler;
  ViewerSession session(spooler.Options(NumberedLines(50)));
  session.Press(kAltP);
  ASSERT_FALSE(session.PresentedBottomRows().empty());
  EXPECT_EQ(session.PresentedBottomRows().back(), " Printing...");
  session.Press(kAltT);
  EXPECT_EQ(session.PresentedBottomRows().size(), 2u);
  EXPECT_EQ(session.PresentedBottomRows().back(), " Printing...");
}

TEST(Printing, TopLinePrintingFollowsDown) {
  struct Case {
    const char* Name;
    std::vector<console::KeyCode> Keys;
    std::string Printed;
  };
  const Case cases[] = {
      {"Alt-T", {kAltT}, "Line 1\r\n"},
      {"Alt-T, Down", {kAltT, kDown}, "Line 1\r\nLine 2\r\n"},
      {"Alt-T, Down, Down, Up", {kAltT, kDown, kDown, kUp}, "Line 1\r\nLine 2\r\nLine 3\r\n"},
      {"Alt-T, PgDn", {kAltT, kPageDown}, "Line 1\r\n"},
      {"Alt-T, Alt-T", {kAltT, kAltT}, "Line 1\r\nLine 1\r\n"},
      {"Alt-T, F1, Down", {kAltT, kF1, kDown}, "Line 1\r\n"},
      {"Alt-T, x, Down", {kAltT, 'x', kDown}, "Line 1\r\n"},
      {"Alt-T on the last line, Down",
       {kEnd, kDown, kDown, kDown, kDown, kDown, kDown, kAltT, kDown, kDown},
       "Line 30\r\n"},
  };
  for (const Case& c : cases) {
    FakeSpooler spooler;
    {
      ViewerSession session(spooler.Options(NumberedLines(30)));
      for (console::KeyCode k : c.Keys) session.Press(k);
    }
    EXPECT_EQ(spooler.Printed(), c.Printed) << c.Name;
  }
}

TEST(Printing, ModeLastsForOneMoreKey) {
  FakeSpooler spooler;
  ViewerSession session(spooler.Options(NumberedLines(30)));
  session.Press(kAltT);
  EXPECT_EQ(session.Viewer().TopLinePrinting(), 1);
  session.Press(kDown);
  EXPECT_EQ(session.Viewer().TopLinePrinting(), 1);
  session.Press(kPageDown);
  EXPECT_EQ(session.Viewer().TopLinePrinting(), 0);
}

// A spooler that cannot be started, or that stops taking the text, is told on
// the bottom row until a key; printing stops and the view is as it was. The
// text is larger than the pipe to the spooler, so that a spooler that reads
// nothing is found out.
TEST(Printing, FailingPrintersAreToldUntilAKey) {
  TempDir dir;
  const std::string quitter = dir.Write("quitter", "#!/bin/sh\nexit 1\n");
  std::filesystem::permissions(quitter, std::filesystem::perms::owner_all);
  const std::pair<std::string, std::string_view> printers[] = {
      {(dir.Path() / "no-such-spooler").string(), console::message::kPrinterNotReady},
      {quitter, console::message::kPrinterFault},
  };
  for (const auto& [printer, message] : printers) {
    SCOPED_TRACE(printer);
    SessionOptions options = WithText(NumberedLines(200'000));
    options.PrinterCommand = {printer};
    ViewerSession session(options);
    session.Press({kDown, kAltP});
    EXPECT_EQ(session.Text(24), message);
    session.Press('x');
    EXPECT_EQ(session.Text(1), " Line 2");
    EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
    session.Press(kAltT);
    EXPECT_EQ(session.Text(24), message);
    EXPECT_EQ(session.Viewer().TopLinePrinting(), 0);
    session.Press({'x', kDown});
    EXPECT_EQ(session.Text(1), " Line 3");
    EXPECT_EQ(CommandBarEnd(session.Row(24)), kCommandBarEnd);
    session.Press('q');
    EXPECT_TRUE(session.Finished());
  }
}

}  // namespace
}  // namespace inkpeek::testing
