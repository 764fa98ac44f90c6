// Text piped into the viewer: copied into a temporary file and viewed as "-".

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "console/messages.h"
#include "support/forwarding_files.h"
#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

// A pipe that holds `text` and has ended, as after `cat FILE |`.
class EndedPipe {
 public:
  // Writing all of the text and then closing the write end lets the reader see end of file right
  // after the text. O_CLOEXEC keeps both ends out of any program the viewer starts.
  explicit EndedPipe(const std::string& text) {
    EXPECT_EQ(::pipe2(ends_, O_CLOEXEC), 0);
    // Larger than the pipe's buffer would block here; the tests stay well below it.
    EXPECT_EQ(::write(ends_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends_[1]);
  }
  ~EndedPipe() { ::close(ends_[0]); }
  int ReadEnd() const { return ends_[0]; }

 private:
  // ends_[0] is the read end, open until destruction so a session can read from it. ends_[1] is
  // already closed when construction ends.
  int ends_[2] = {-1, -1};
};

// The pipe's read end becomes the session's standard input. word is the command-line word, either
// absent or "-".
SessionOptions Piped(const EndedPipe& pipe, std::optional<std::string> word) {
  SessionOptions options;
  options.Word = std::move(word);
  options.StandardInput = pipe.ReadEnd();
  return options;
}

TEST(StandardInput, PipedTextIsViewedAsDashWithOrWithoutTheName) {
  for (const auto& word : {std::optional<std::string>(), std::optional<std::string>("-")}) {
    SCOPED_TRACE(word.value_or("no name"));
    EndedPipe pipe(NumberedLines(50));
    ViewerSession session(Piped(pipe, word));
    EXPECT_EQ(session.Row(0).substr(26, 4), "\x04 - ");
    EXPECT_EQ(session.Text(1), " Line 1");
    // All 50 lines are indexed on the first screen, so the whole pipe was copied before the view
    // opened.
    EXPECT_EQ(session.Viewer().Index().LineCount, 50u);
    session.Press(kPageDown);
    EXPECT_EQ(session.Text(1), " Line 24");
    session.Press('q');
    EXPECT_TRUE(session.Finished());
  }
}

// A pipe that ends with no bytes still opens as a file, with blank text rows and the usual bottom
// bar.
TEST(StandardInput, AnEmptyPipeIsAnEmptyFile) {
  EndedPipe pipe("");
  ViewerSession session(Piped(pipe, "-"));
  EXPECT_EQ(session.Text(1), "");
  EXPECT_EQ(session.Row(24).substr(54, 24), "B(ookmark) Q(uit) ?=Help");
}

// "-" with no piped input gives a message that waits for a key. Any key then ends the session.
TEST(StandardInput, DashWithoutAPipeSaysSoAndEnds) {
  SessionOptions options;
  options.Word = "-";
  ViewerSession session(options);
  EXPECT_EQ(session.Text(24), console::message::kInputIsTerminal);
  session.Press('x');
  EXPECT_TRUE(session.Finished());
}

// The real DOS services, except that the copy of standard input stops with
// a failure (a full disk) after its first piece.
class DiskFillsUp final : public platform::PipedInput, public platform::ProgramFile {
 public:
  // The wrapper passes every call to the real services, except that it changes how the input is
  // copied.
  explicit DiskFillsUp(platform::PosixDos& real) : real_(real) {}
  bool HasStandardInput() const override { return real_.HasStandardInput(); }
  platform::DosResult<platform::DosHandle> CreateInputCopy() override {
    return real_.CreateInputCopy();
  }
  // Steps with no bytes that are still copying are skipped. The first step that brings bytes or
  // stops copying is passed on with its bytes, but marked as failed.
  platform::InputStep CopyInput(platform::DosHandle copy, int waitMs) override {
    platform::InputStep step;
    while (step.Bytes == 0 && step.State == platform::InputStep::Outcome::kCopying)
      step = real_.CopyInput(copy, waitMs);
    step.State = platform::InputStep::Outcome::kFailed;
    return step;
  }
  void CloseInput() override { real_.CloseInput(); }
  std::optional<std::string> CommandLineWord() const override { return "-"; }
  std::optional<std::string> ProgramPath() const override { return std::nullopt; }

 private:
  platform::PosixDos& real_;
};

TEST(StandardInput, ACopyThatFailsShowsWhatArrivedAndSaysSo) {
  EndedPipe pipe(NumberedLines(30));
  platform::PosixDos real(std::nullopt, std::nullopt, {"false"}, pipe.ReadEnd());
  DiskFillsUp dos(real);
  SessionOptions options;
  // The one wrapper object serves both as the piped input and as the program file.
  options.Dos.emplace(platform::DosServices{real, real.Printer(), dos, dos});
  ViewerSession session(options);
  // The failure is reported on the bottom row, while the text that did arrive is shown above it.
  EXPECT_EQ(session.Text(24), console::message::kInputCutShort);
  EXPECT_EQ(session.Text(1), " Line 1");
  session.Press('x');
  // Here a key only dismisses the message. Unlike the no-pipe case, the session goes on and the
  // usual bottom bar comes back.
  EXPECT_FALSE(session.Finished());
  EXPECT_EQ(session.Row(24).substr(54, 24), "B(ookmark) Q(uit) ?=Help");
  session.Press(kEnd);
  EXPECT_EQ(session.Text(7), " Line 30");
}

}  // namespace
}  // namespace inkpeek::testing
