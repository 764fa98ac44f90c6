// Hostile files and names on the real program: every byte value, one line of
// 100 MB, ten million empty lines, a sparse file beyond 4 GiB, names with
// blanks, quotes, a leading dash, control or non-UTF-8 bytes, and things that
// are not regular files. Each opens or is refused, the keys still work, the
// bars stay whole, and the program ends with code 0 and the terminal back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/cp437.h"
#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kCommandBarRow = 24;

// What a browse through a file must show.
struct Landmarks {
  std::string AtEnd;      // on the last page
  std::string FindText;   // typed at the find prompt
  std::string FoundText;  // shown once the find has placed the view
};

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TerminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  // Starts the program on `name` and waits for its first page.
  static std::unique_ptr<PtySession> Open(const std::string& name,
                                          std::chrono::milliseconds startUp = 10s,
                                          const PtyOptions& options = {}) {
    auto session =
        std::make_unique<PtySession>(INKPEEK_BINARY, std::vector<std::string>{name}, options);
    EXPECT_TRUE(session->WaitUntil([&] { return BarsWhole(*session); }, startUp))
        << session->ScreenText();
    EXPECT_TRUE(session->WaitQuiet());
    return session;
  }

  static bool BarsWhole(const PtySession& session) {
    return session.RowText(0).starts_with(" Ink-Peek") &&
           session.RowText(kCommandBarRow).find("Q(uit)") != std::string::npos;
  }

  // End, PgUp, Down, a find and q, each answered as it must be, with the bars
  // whole after every key.
  static void Browse(PtySession& session, const Landmarks& marks,
                     std::chrono::milliseconds perKey = 10s) {
    session.SendKey(Key::kEnd);
    EXPECT_TRUE(session.WaitForText(marks.AtEnd, perKey)) << session.ScreenText();
    EXPECT_TRUE(session.WaitQuiet());
    EXPECT_NE(session.RowText(0).find("100%"), std::string::npos) << session.RowText(0);
    for (const Key key : {Key::kPageUp, Key::kDown}) {
      session.SendKey(key);
      EXPECT_TRUE(session.WaitQuiet(150ms, perKey));
      EXPECT_TRUE(BarsWhole(session)) << session.ScreenText();
    }
    session.SendCharacter('f');
    ASSERT_TRUE(session.WaitForText("Text to Find")) << session.ScreenText();
    session.Send(marks.FindText);
    session.SendKey(Key::kEnter);
    EXPECT_TRUE(session.WaitUntil(
        [&] {
          return !session.ScreenContains("Text to Find") &&
                 session.ScreenContains(marks.FoundText) && BarsWhole(session);
        },
        perKey))
        << session.ScreenText();
    EXPECT_TRUE(session.WaitQuiet());
    Quit(session);
  }

  static void Quit(PtySession& session) {
    session.SendCharacter('q');
    ExpectEndedAndRestored(session);
  }

  static void ExpectEndedAndRestored(PtySession& session, int status = 0) {
    EXPECT_EQ(ExitCode(session.WaitForExit()), status);
    EXPECT_FALSE(session.AlternateScreen());
    EXPECT_TRUE(session.Cursor().Visible);
  }

  // Writes `size` bytes of `fill`, with `marks` at their offsets, without
  // holding the file in memory.
  std::string WriteLarge(const std::string& name, std::uint64_t size, std::string_view fill,
                         const std::vector<std::pair<std::uint64_t, std::string>>& marks) const {
    const std::string path = (dir_.Path() / name).string();
    std::ofstream out(path, std::ios::binary);
    std::string chunk;
    while (chunk.size() < (1 << 20)) chunk += fill;
    chunk.resize((1 << 20) / fill.size() * fill.size());
    for (std::uint64_t written = 0; written < size; written += chunk.size()) {
      out.write(chunk.data(), static_cast<std::streamsize>(
                                  std::min<std::uint64_t>(chunk.size(), size - written)));
    }
    for (const auto& [offset, text] : marks) {
      out.seekp(static_cast<std::streamoff>(offset));
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return path;
  }

  TempDir dir_;
};

TEST_F(HostileFilesTest, EveryByteValueIsShownAsAGlyphAndNothingReachesTheTerminalRaw) {
  // First every value in rows of 64 (CR and LF, which end lines, and tab,
  // which moves to a stop, as dots), then every value raw, again and again:
  // its LFs outnumber its CR LF pairs, so the file is read as Unix text.
  std::string bytes;
  std::vector<std::string> glyphRows;
  for (int row = 0; row < 4; ++row) {
    std::string glyphs;
    for (int value = row * 64; value < row * 64 + 64; ++value) {
      const char byte =
          value == '\r' || value == '\n' || value == '\t' ? '.' : static_cast<char>(value);
      bytes += byte;
      glyphs += platform::Utf8(platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    }
    bytes += "\r\n";
    glyphRows.push_back(glyphs);
  }
  for (int copy = 0; copy < 200; ++copy) {
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  }
  bytes += "\r\nbinary end\r\n";
  auto session = Open(dir_.Write("all-bytes.bin", bytes));
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(session->RowText(row + 1).find(glyphRows[static_cast<std::size_t>(row)]), 1u)
        << session->RowText(row + 1);
  }
  Browse(*session, {"binary end", "BINARY END", "binary end"});
}

TEST_F(HostileFilesTest, NulBytesOnly) {
  auto session = Open(dir_.Write("nuls.bin", std::string(100'000, '\0') + "\r\nafter the NULs"));
  Browse(*session, {"after the NULs", "after", "after the NULs"});
}

TEST_F(HostileFilesTest, OneLineOfAHundredMegabytesArrivesInPieces) {
  constexpr std::uint64_t kSize = 100'000'000;
  constexpr std::uint64_t kPiece = 4096;
  const std::string path = WriteLarge(
      "one-line.txt", kSize, "x",
      {{kSize / kPiece * kPiece, "LAST PIECE"}, {kSize / kPiece / 2 * kPiece, "MIDDLE PIECE"}});
  auto session = Open(path, 60s);
  Browse(*session, {"LAST PIECE", "middle piece", "MIDDLE PIECE"});
}

TEST_F(HostileFilesTest, TenMillionEmptyLines) {
  constexpr std::uint64_t kLines = 10'000'000;
  const std::string path = WriteLarge("empty-lines.txt", 2 * kLines, "\r\n",
                                      {{kLines, "the middle\r\n"}, {2 * kLines, "the end"}});
  auto session = Open(path, 60s);
  Browse(*session, {"the end", "THE MIDDLE", "the middle"});
}

// Reading it costs seconds of kernel time, so it is read once, for its page
// index; the moves use the index and the find has its hit at the top.
TEST_F(HostileFilesTest, ASparseFileBeyondFourGibibytes) {
  constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
  const std::string path = (dir_.Path() / "sparse.bin").string();
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string start = "the start\r\n";
    const std::string beyond = "\r\nbeyond 4 GiB\r\nthe last line";
    ASSERT_EQ(::pwrite(fd, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    ASSERT_EQ(::pwrite(fd, beyond.data(), beyond.size(), k4GiB + 1000),
              static_cast<ssize_t>(beyond.size()));
    ::close(fd);
  }
  ASSERT_GT(fs::file_size(path), k4GiB);
  auto session = Open(path, 180s);
  Browse(*session, {"beyond 4 GiB", "THE START", "the start"});
}

TEST_F(HostileFilesTest, NamesThatAShellOrATerminalWouldMisreadOpenAsGiven) {
  const std::pair<std::string, std::string> names[] = {
      {"my notes with blanks.txt", "MY NOTES WITH BLANKS.TXT"},
      {"it's \"quoted\".txt", "IT'S \"QUOTED\".TXT"},
      {"-n.txt", "-N.TXT"},
      {"./--help", "./--HELP"},  // bare, --help asks for the usage text
      {"caf\xE9 \xFF.txt", "CAF? ?.TXT"},
      {"esc\x1B[2J.txt", "ESC\u2190[2J.TXT"},
      {"caf\xC3\xA9.txt", "CAF\u00E9.TXT"},
      // As much of the end as the title has room for.
      {std::string(250, 'n') + ".txt", "..." + std::string(45, 'N') + ".TXT"},
  };
  // Given bare, from the file's directory, so that the dash leads the argument.
  PtyOptions inTheDirectory;
  inTheDirectory.WorkingDirectory = dir_.Path().string();
  for (const auto& [name, title] : names) {
    SCOPED_TRACE(title);
    dir_.Write(name, "first line\r\nsecond line\r\n");
    auto session = Open(name, 10s, inTheDirectory);
    EXPECT_NE(session->RowText(0).find(" " + title), std::string::npos) << session->RowText(0);
    EXPECT_NE(session->RowText(1).find("first line"), std::string::npos) << session->ScreenText();
    session->SendKey(Key::kDown);
    EXPECT_TRUE(session->WaitQuiet());
    Quit(*session);
  }
}

TEST_F(HostileFilesTest, AnEmptyFileOpensAndFindsNothing) {
  auto session = Open(dir_.Write("empty.txt", ""));
  for (const Key key : {Key::kEnd, Key::kPageUp, Key::kDown}) {
    session->SendKey(key);
    EXPECT_TRUE(session->WaitQuiet());
    EXPECT_TRUE(BarsWhole(*session)) << session->ScreenText();
  }
  session->SendCharacter('f');
  ASSERT_TRUE(session->WaitForText("Text to Find"));
  session->Send("anything");
  session->SendKey(Key::kEnter);
  EXPECT_TRUE(session->WaitForText("Text Not Found!")) << session->ScreenText();
  session->SendCharacter('x');
  EXPECT_TRUE(session->WaitQuiet());
  Quit(*session);
}

TEST_F(HostileFilesTest, WhatIsNotARegularFileIsRefusedAndAnyKeyEnds) {
  const fs::path directory = dir_.Path() / "a directory";
  fs::create_directory(directory);
  const fs::path fifo = dir_.Path() / "a fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path dangling = dir_.Path() / "dangling";
  fs::create_symlink(dir_.Path() / "nothing here", dangling);
  std::vector<std::string> refused = {directory.string(),
                                      fifo.string(),
                                      "/dev/null",
                                      dangling.string(),
                                      (dir_.Path() / "missing").string(),
                                      ""};
  if (::geteuid() != 0) {  // the superuser reads any file
    const std::string locked = dir_.Write("locked.txt", "secret\r\n");
    fs::permissions(locked, fs::perms::none);
    refused.push_back(locked);
  }
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    PtySession session(INKPEEK_BINARY, {name});
    ASSERT_TRUE(session.WaitForText("File not found, or could not be opened!"))
        << session.ScreenText();
    session.SendCharacter('x');
    ExpectEndedAndRestored(session, 1);  // nothing was viewed
  }
}

TEST_F(HostileFilesTest, ASymbolicLinkToAFileOpensTheFile) {
  const std::string target = dir_.Write("target.txt", "reached through a link\r\n");
  const fs::path link = dir_.Path() / "link.txt";
  fs::create_symlink(target, link);
  auto session = Open(link.string());
  EXPECT_TRUE(session->ScreenContains("reached through a link")) << session->ScreenText();
  Quit(*session);
}

}  // namespace
}  // namespace inkpeek::testing
