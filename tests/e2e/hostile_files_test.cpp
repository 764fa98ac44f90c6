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
  std::string atEnd;      // on the last page
  std::string findText;   // typed at the find prompt
  std::string foundText;  // shown once the find has placed the view
};

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(terminalTypeKnown("xterm-256color")) << "install ncurses-base for xterm-256color";
  }

  // Starts the program on `name` and waits for its first page.
  static std::unique_ptr<PtySession> open(const std::string& name,
                                          std::chrono::milliseconds startUp = 10s,
                                          const PtyOptions& options = {}) {
    auto session =
        std::make_unique<PtySession>(INKPEEK_BINARY, std::vector<std::string>{name}, options);
    EXPECT_TRUE(session->waitUntil([&] { return barsWhole(*session); }, startUp))
        << session->screenText();
    EXPECT_TRUE(session->waitQuiet());
    return session;
  }

  static bool barsWhole(const PtySession& session) {
    return session.rowText(0).starts_with(" Ink-Peek") &&
           session.rowText(kCommandBarRow).find("Q(uit)") != std::string::npos;
  }

  // End, PgUp, Down, a find and q, each answered as it must be, with the bars
  // whole after every key.
  static void browse(PtySession& session, const Landmarks& marks,
                     std::chrono::milliseconds perKey = 10s) {
    session.sendKey(Key::kEnd);
    EXPECT_TRUE(session.waitForText(marks.atEnd, perKey)) << session.screenText();
    EXPECT_TRUE(session.waitQuiet());
    EXPECT_NE(session.rowText(0).find("100%"), std::string::npos) << session.rowText(0);
    for (const Key key : {Key::kPageUp, Key::kDown}) {
      session.sendKey(key);
      EXPECT_TRUE(session.waitQuiet(150ms, perKey));
      EXPECT_TRUE(barsWhole(session)) << session.screenText();
    }
    session.sendCharacter('f');
    ASSERT_TRUE(session.waitForText("Text to Find")) << session.screenText();
    session.send(marks.findText);
    session.sendKey(Key::kEnter);
    EXPECT_TRUE(session.waitUntil(
        [&] {
          return !session.screenContains("Text to Find") &&
                 session.screenContains(marks.foundText) && barsWhole(session);
        },
        perKey))
        << session.screenText();
    EXPECT_TRUE(session.waitQuiet());
    quit(session);
  }

  static void quit(PtySession& session) {
    session.sendCharacter('q');
    expectEndedAndRestored(session);
  }

  static void expectEndedAndRestored(PtySession& session, int status = 0) {
    EXPECT_EQ(exitCode(session.waitForExit()), status);
    EXPECT_FALSE(session.alternateScreen());
    EXPECT_TRUE(session.cursor().visible);
  }

  // Writes `size` bytes of `fill`, with `marks` at their offsets, without
  // holding the file in memory.
  std::string writeLarge(const std::string& name, std::uint64_t size, std::string_view fill,
                         const std::vector<std::pair<std::uint64_t, std::string>>& marks) const {
    const std::string path = (dir_.path() / name).string();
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
      glyphs += platform::utf8(platform::cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    }
    bytes += "\r\n";
    glyphRows.push_back(glyphs);
  }
  for (int copy = 0; copy < 200; ++copy) {
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  }
  bytes += "\r\nbinary end\r\n";
  auto session = open(dir_.write("all-bytes.bin", bytes));
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(session->rowText(row + 1).find(glyphRows[static_cast<std::size_t>(row)]), 1u)
        << session->rowText(row + 1);
  }
  browse(*session, {"binary end", "BINARY END", "binary end"});
}

TEST_F(HostileFilesTest, NulBytesOnly) {
  auto session = open(dir_.write("nuls.bin", std::string(100'000, '\0') + "\r\nafter the NULs"));
  browse(*session, {"after the NULs", "after", "after the NULs"});
}

TEST_F(HostileFilesTest, OneLineOfAHundredMegabytesArrivesInPieces) {
  constexpr std::uint64_t kSize = 100'000'000;
  constexpr std::uint64_t kPiece = 4096;
  const std::string path = writeLarge(
      "one-line.txt", kSize, "x",
      {{kSize / kPiece * kPiece, "LAST PIECE"}, {kSize / kPiece / 2 * kPiece, "MIDDLE PIECE"}});
  auto session = open(path, 60s);
  browse(*session, {"LAST PIECE", "middle piece", "MIDDLE PIECE"});
}

TEST_F(HostileFilesTest, TenMillionEmptyLines) {
  constexpr std::uint64_t kLines = 10'000'000;
  const std::string path = writeLarge("empty-lines.txt", 2 * kLines, "\r\n",
                                      {{kLines, "the middle\r\n"}, {2 * kLines, "the end"}});
  auto session = open(path, 60s);
  browse(*session, {"the end", "THE MIDDLE", "the middle"});
}

// Reading it costs seconds of kernel time, so it is read once, for its page
// index; the moves use the index and the find has its hit at the top.
TEST_F(HostileFilesTest, ASparseFileBeyondFourGibibytes) {
  constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
  const std::string path = (dir_.path() / "sparse.bin").string();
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
  auto session = open(path, 180s);
  browse(*session, {"beyond 4 GiB", "THE START", "the start"});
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
  inTheDirectory.workingDirectory = dir_.path().string();
  for (const auto& [name, title] : names) {
    SCOPED_TRACE(title);
    dir_.write(name, "first line\r\nsecond line\r\n");
    auto session = open(name, 10s, inTheDirectory);
    EXPECT_NE(session->rowText(0).find(" " + title), std::string::npos) << session->rowText(0);
    EXPECT_NE(session->rowText(1).find("first line"), std::string::npos) << session->screenText();
    session->sendKey(Key::kDown);
    EXPECT_TRUE(session->waitQuiet());
    quit(*session);
  }
}

TEST_F(HostileFilesTest, AnEmptyFileOpensAndFindsNothing) {
  auto session = open(dir_.write("empty.txt", ""));
  for (const Key key : {Key::kEnd, Key::kPageUp, Key::kDown}) {
    session->sendKey(key);
    EXPECT_TRUE(session->waitQuiet());
    EXPECT_TRUE(barsWhole(*session)) << session->screenText();
  }
  session->sendCharacter('f');
  ASSERT_TRUE(session->waitForText("Text to Find"));
  session->send("anything");
  session->sendKey(Key::kEnter);
  EXPECT_TRUE(session->waitForText("Text Not Found!")) << session->screenText();
  session->sendCharacter('x');
  EXPECT_TRUE(session->waitQuiet());
  quit(*session);
}

TEST_F(HostileFilesTest, WhatIsNotARegularFileIsRefusedAndAnyKeyEnds) {
  const fs::path directory = dir_.path() / "a directory";
  fs::create_directory(directory);
  const fs::path fifo = dir_.path() / "a fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path dangling = dir_.path() / "dangling";
  fs::create_symlink(dir_.path() / "nothing here", dangling);
  std::vector<std::string> refused = {directory.string(),
                                      fifo.string(),
                                      "/dev/null",
                                      dangling.string(),
                                      (dir_.path() / "missing").string(),
                                      ""};
  if (::geteuid() != 0) {  // the superuser reads any file
    const std::string locked = dir_.write("locked.txt", "secret\r\n");
    fs::permissions(locked, fs::perms::none);
    refused.push_back(locked);
  }
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    PtySession session(INKPEEK_BINARY, {name});
    ASSERT_TRUE(session.waitForText("File not found, or could not be opened!"))
        << session.screenText();
    session.sendCharacter('x');
    expectEndedAndRestored(session, 1);  // nothing was viewed
  }
}

TEST_F(HostileFilesTest, ASymbolicLinkToAFileOpensTheFile) {
  const std::string target = dir_.write("target.txt", "reached through a link\r\n");
  const fs::path link = dir_.path() / "link.txt";
  fs::create_symlink(target, link);
  auto session = open(link.string());
  EXPECT_TRUE(session->screenContains("reached through a link")) << session->screenText();
  quit(*session);
}

}  // namespace
}  // namespace inkpeek::testing
