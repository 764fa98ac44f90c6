// Standard input copied into an unnamed temporary file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/posix_dos.h"
#include "support/fixture_files.h"

namespace inkpeek::testing {
namespace {

using platform::InputStep;

// Owns both ends of a pipe opened close-on-exec. Ends[0] is handed to PosixDos as its input, and
// the test writes into Ends[1]. A closed end is set to -1, so the destructor closes only the ends
// still open.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe2(Ends, O_CLOEXEC), 0); }
  ~Pipe() {
    for (int end : Ends)
      if (end >= 0) ::close(end);
  }
  void Put(const std::string& text) {
    EXPECT_EQ(::write(Ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Closing the write end is what the reader sees as the end of the input.
  void End() {
    ::close(Ends[1]);
    Ends[1] = -1;
  }
  int Ends[2] = {-1, -1};
};

// Points TMPDIR at a directory of the test's own while it lives.
class TemporaryDirectory {
 public:
  // Remembers any earlier TMPDIR so the destructor can put it back, or unset the variable when
  // there was none.
  TemporaryDirectory() {
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) old_ = old;
    ::setenv("TMPDIR", dir_.Path().c_str(), 1);
  }
  ~TemporaryDirectory() {
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  const std::filesystem::path& Path() const { return dir_.Path(); }

 private:
  TempDir dir_;
  std::optional<std::string> old_;
};

// Reads from the start of the copy into a buffer one byte longer than expected. A copy holding
// extra bytes therefore gives a longer string and fails the comparison, and a failed read gives an
// empty string.
std::string ReadBack(platform::PosixDos& dos, platform::DosHandle handle, std::size_t size) {
  std::string text(size + 1, '\0');
  EXPECT_TRUE(dos.Seek(handle, platform::SeekFrom::kStart, 0));
  const auto got =
      dos.Read(handle, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  text.resize(got ? got.Value() : 0);
  return text;
}

// A pipe end counts as standard input. A PosixDos built without an input descriptor, or given 999,
// which the test expects not to be open, has none.
TEST(PosixInputCopy, OnlyAnOpenDescriptorThatIsNoTerminalIsStandardInput) {
  Pipe pipe;
  EXPECT_TRUE(
      platform::PosixDos(std::nullopt, std::nullopt, {"false"}, pipe.Ends[0]).HasStandardInput());
  EXPECT_FALSE(platform::PosixDos(std::nullopt).HasStandardInput());
  EXPECT_FALSE(platform::PosixDos(std::nullopt, std::nullopt, {"false"}, 999).HasStandardInput());
}

TEST(PosixInputCopy, CopiesWhatArrivesIntoAFileWithoutANameUntilTheInputEnds) {
  TemporaryDirectory tmp;
  Pipe pipe;
  platform::PosixDos dos(std::nullopt, std::nullopt, {"false"}, pipe.Ends[0]);
  const auto copy = dos.CreateInputCopy();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));  // nothing to clean up, however we end

  EXPECT_EQ(dos.CopyInput(copy.Value(), 0).Bytes, 0u);  // nothing has arrived yet
  EXPECT_EQ(dos.CopyInput(copy.Value(), 0).State, InputStep::Outcome::kCopying);
  const std::string text = NumberedLines(20000);  // more than one piece
  std::size_t copied = 0;
  std::size_t put = 0;
  InputStep step;
  // Each round puts up to 4096 bytes into the pipe, closing the write end after the last piece,
  // then lets CopyInput copy what has arrived with a wait argument of 1000. The loop stops at the
  // first step that is not kCopying.
  while (step.State == InputStep::Outcome::kCopying) {
    if (put < text.size()) {
      const std::size_t piece = std::min<std::size_t>(4096, text.size() - put);
      pipe.Put(text.substr(put, piece));
      put += piece;
      if (put == text.size()) pipe.End();
    }
    step = dos.CopyInput(copy.Value(), 1000);
    copied += step.Bytes;
  }
  // The copy must end only once the writer has closed, with every byte put copied and none lost
  // between steps.
  EXPECT_EQ(step.State, InputStep::Outcome::kEnded);
  EXPECT_EQ(copied, text.size());
  EXPECT_EQ(ReadBack(dos, copy.Value(), text.size()), text);
}

TEST(PosixInputCopy, AWriterStillAtItLearnsThatNobodyReadsOnceTheCopyIsOver) {
  Pipe pipe;
  platform::PosixDos dos(std::nullopt, std::nullopt, {"false"}, pipe.Ends[0]);
  pipe.Put("some text\r\n");
  const auto copy = dos.CreateInputCopy();
  ASSERT_TRUE(copy);
  // The 11 bytes of "some text\r\n" were already in the pipe before the copy was created.
  EXPECT_EQ(dos.CopyInput(copy.Value(), 1000).Bytes, 11u);
  dos.CloseInput();
  EXPECT_FALSE(dos.HasStandardInput());
  // SIGPIPE is ignored for this one write, so the write fails with EPIPE instead of ending the
  // test program. The old handler is restored afterwards.
  const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
  errno = 0;
  EXPECT_EQ(::write(pipe.Ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  std::signal(SIGPIPE, oldHandler);
  // After CloseInput, a further copy step reports kFailed rather than waiting or ending.
  EXPECT_EQ(dos.CopyInput(copy.Value(), 0).State, InputStep::Outcome::kFailed);
}

}  // namespace
}  // namespace inkpeek::testing
