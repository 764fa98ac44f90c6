/*
 * Tests SearchFile, which looks for a pattern in an open file from the handle's current position
 * and reports a match as an offset from that position, along with its helpers UpperCaseBytes and
 * FindInWindow. SearchFileTest writes the content to a temporary file, opens it through PosixDos,
 * seeks to the start, then passes the handle, an Allocator for the work area and the pattern. A
 * FailingReads wrapper can replace the file services to fail or count reads and to make the search
 * read instead of mapping. Matching folds only a to z, and the cases probe window and slice
 * boundaries, offsets past 64 KiB and 4 GiB, failures, and agreement with a naive search.
 */
#include "search/search_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/characters.h"
#include "platform/posix_dos.h"
#include "support/fixture_files.h"

namespace inkpeek::search {
namespace {

using platform::Access;
using platform::DosHandle;
using platform::DosResult;
using platform::SeekFrom;

// Views the text's bytes as unsigned, without copying them.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The window of a search for a pattern of n bytes.
std::size_t Capacity(std::size_t n) {
  // The tests treat this as the number of bytes one read window holds for a pattern of n bytes,
  // and place matches around multiples of it.
  return kWorkAreaSize - 1 - n;
}

// Passes everything to the real file services but fails the read numbered
// `failingRead` (counted from 1), and counts the reads. It offers no mapped
// windows, so that the search reads.
class FailingReads final : public platform::FileServices {
 public:
  // A failingRead of 0 or -1 never equals the count, which starts at 1. Such a wrapper only counts
  // reads and, by offering no mapped windows, makes the search read.
  FailingReads(platform::FileServices& inner, int failingRead)
      : inner_(inner), failingRead_(failingRead) {}

  DosResult<DosHandle> Open(const std::string& path, Access access) override {
    return inner_.Open(path, access);
  }
  DosResult<bool> Close(DosHandle handle) override { return inner_.Close(handle); }
  DosResult<std::size_t> Read(DosHandle handle, std::span<std::uint8_t> into) override {
    // Every call is counted, including the failing one, so Reads shows how far a search got. The
    // failure is returned without touching the file.
    if (++reads_ == failingRead_) {
      return DosResult<std::size_t>::Failure(platform::dos_error::kReadFault);
    }
    return inner_.Read(handle, into);
  }
  DosResult<std::size_t> Write(DosHandle handle, std::span<const std::uint8_t> bytes) override {
    return inner_.Write(handle, bytes);
  }
  DosResult<FileOffset> Seek(DosHandle handle, SeekFrom from, std::int64_t offset) override {
    return inner_.Seek(handle, from, offset);
  }
  int Reads() const { return reads_; }

 private:
  platform::FileServices& inner_;
  int failingRead_;
  int reads_ = 0;
};

class SearchFileTest : public ::testing::Test {
 protected:
  // Searches `content` for `pattern` from `start`; `through` replaces the DOS
  // services for the search itself.
  SearchResult Search(std::string_view content, std::string_view pattern, FileOffset start = 0,
                      platform::FileServices* through = nullptr) {
    // Each call rewrites file.txt, so a test can search several contents in turn.
    const std::string path = dir_.Write("file.txt", content);
    return SearchPath(path, pattern, start, through);
  }

  SearchResult SearchPath(const std::string& path, std::string_view pattern, FileOffset start,
                          platform::FileServices* through = nullptr) {
    const auto handle = dos_.Open(path, Access::kRead);
    EXPECT_TRUE(handle.Ok());
    // The seek sets the start position, since SearchFile begins wherever the handle stands and its
    // offsets count from there.
    EXPECT_EQ(dos_.Seek(handle.Value(), SeekFrom::kStart, static_cast<std::int64_t>(start)).Value(),
              start);
    // through replaces only the services. The handle is still one that dos_ opened, which
    // FailingReads passes on to dos_.
    const SearchResult result =
        SearchFile({through ? *through : dos_, handle.Value()}, memory_, Bytes(pattern));
    dos_.Close(handle.Value());
    return result;
  }

  testing::TempDir dir_;
  platform::PosixDos dos_{std::nullopt};
  platform::Allocator memory_;
};

// A found result must carry exactly this offset from the start position.
void ExpectFoundAt(const SearchResult& result, FileOffset offset) {
  EXPECT_TRUE(result.Found);
  EXPECT_EQ(result.Offset, offset);
}

void ExpectNotFound(const SearchResult& result) {
  EXPECT_FALSE(result.Found);
  // A miss must carry kNotFound, not one of the error codes.
  EXPECT_EQ(result.Code, kNotFound);
}

struct SmallCase {
  std::string_view Name;
  std::string_view Content;
  std::string_view pattern;
  FileOffset Start;
  std::optional<FileOffset> Expected;
};

TEST_F(SearchFileTest, SmallFiles) {
  // Expected counts from Start. For example, abcabc searched from 1 finds the second abc at file
  // offset 3 and reports 2. A nullopt expects kNotFound, which also covers the empty file and the
  // empty pattern.
  const SmallCase cases[] = {
      {"found in the middle", "Hello World\r\n", "world", 0, 6},
      {"at the start position", "abc", "abc", 0, 0},
      {"lower case text, capital pattern", "xx hello", "HELLO", 0, 3},
      {"mixed case both sides", "xx hElLo", "HeLlO", 0, 3},
      {"offset counts from the start position", "abcabc", "abc", 1, 2},
      {"text before the start is not seen", "abcxyz", "abc", 1, std::nullopt},
      {"overlapping: first whole match", "aaaab", "aab", 0, 2},
      {"overlapping: self-similar pattern", "abababc", "ababc", 0, 2},
      {"first of two occurrences after the start", "one two one", "one", 1, 7},
      {"pattern longer than the file", "ab", "abc", 0, std::nullopt},
      {"first byte in the last n - 1 bytes", "xxxxab", "abc", 0, std::nullopt},
      {"search started at the end", "abc", "c", 3, std::nullopt},
      {"search started at the end, longer pattern", "abc", "abc", 3, std::nullopt},
      {"1-byte pattern at the last byte", "abc", "C", 0, 2},
      {"after the last byte", "abc", "c", 3, std::nullopt},
      {"empty file", "", "a", 0, std::nullopt},
      {"empty pattern", "abc", "", 0, std::nullopt},
      // Only a to z fold: the neighbours of the letters and bytes from 80h up
      // match only themselves.
      {"[ is not {", "{", "[", 0, std::nullopt},
      {"@ is not `", "`", "@", 0, std::nullopt},
      {"cp437 a-umlaut is not A-umlaut", "\x84", "\x8E", 0, std::nullopt},
      {"bytes from 80h match themselves", "x\x84y\x8E", "\x8E", 0, 3},
      {"NUL bytes in the file", std::string_view("a\0b", 3), "B", 0, 2},
      {"the settings marker", std::string_view("xx\xEE\xEE\xEE\0\xF0", 7), "\xEE\xEE\xEE", 0, 2},
  };
  for (const SmallCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const SearchResult result = Search(c.Content, c.pattern, c.Start);
    if (c.Expected) {
      ExpectFoundAt(result, *c.Expected);
    } else {
      ExpectNotFound(result);
    }
  }
}

TEST_F(SearchFileTest, MatchStraddlingTwoWindowsIsFoundAtItsExactOffset) {
  for (const std::string_view pattern : {std::string_view("zq"), std::string_view("zyxwv"),
                                         std::string_view("the text that straddles")}) {
    const std::size_t n = pattern.size();
    const std::size_t cap = Capacity(n);
    // From wholly inside the first window to wholly inside the second one.
    for (std::size_t at = cap - n; at <= cap; ++at) {
      SCOPED_TRACE(std::string(pattern) + " at " + std::to_string(at));
      std::string content(cap + 1000, '.');
      std::string upper(pattern);
      // The content holds the pattern upper-cased while the search is given it as written, so each
      // hit also checks folding across the boundary.
      for (char& c : upper) c = static_cast<char>(UpperCase(static_cast<std::uint8_t>(c)));
      content.replace(at, n, upper);
      ExpectFoundAt(Search(content, pattern), at);
    }
  }
}

// A window is upper-cased and searched in slices of 8 KiB; a match across the
// end of a slice is found like one across the end of a window.
TEST_F(SearchFileTest, MatchAcrossTheSlicesOfAWindow) {
  std::string longest;  // as long as the find text can be: 79 letters
  while (longest.size() < 79) longest += static_cast<char>('a' + longest.size() % 26);
  for (const std::string& pattern : {std::string("zq"), longest}) {
    const std::size_t n = pattern.size();
    for (const std::size_t sliceEnd : {std::size_t{0x2000}, std::size_t{0x6000}}) {
      // For each slice end, at covers a match ending just before it, every place straddling it,
      // and one starting just after it. 8000h bytes of content stay within one 64 KiB work area.
      for (std::size_t at = sliceEnd - n - 1; at <= sliceEnd + 1; ++at) {
        SCOPED_TRACE(std::to_string(n) + " at " + std::to_string(at));
        std::string content(0x8000, '.');
        content.replace(at, n, pattern);
        ExpectFoundAt(Search(content, pattern), at);
      }
    }
  }
}

TEST_F(SearchFileTest, MatchInALaterWindowCountsTheWindowsBefore) {
  const std::size_t cap = Capacity(4);
  std::string content(5 * cap, '-');
  // 4 * cap + 17 puts the match 17 bytes into the fifth window, so the offset must add four full
  // windows.
  const std::size_t at = 4 * cap + 17;
  content.replace(at, 4, "Find");
  ExpectFoundAt(Search(content, "find"), at);
}

TEST_F(SearchFileTest, FirstMatchWinsAcrossWindows) {
  const std::size_t cap = Capacity(3);
  std::string content(3 * cap, ' ');
  content.replace(cap + 5, 3, "abc");
  content.replace(2 * cap + 5, 3, "abc");
  // Both matches sit at place 5 of their window, in the second and the third window. The earlier
  // one must be reported.
  ExpectFoundAt(Search(content, "ABC"), cap + 5);
}

TEST_F(SearchFileTest, RemainingLengthOfExactlyOneFullWindowWithoutTheText) {
  for (const std::string_view pattern : {std::string_view("q"), std::string_view("quack")}) {
    SCOPED_TRACE(pattern);
    const std::size_t cap = Capacity(pattern.size());
    // The pattern's first bytes close the window: carried into an empty read.
    std::string content(cap, 'x');
    if (pattern.size() > 1) content.replace(cap - 3, 3, "QUA");
    ExpectNotFound(Search(content, pattern));
    // The same from a start position: the remaining length is what counts.
    ExpectNotFound(Search("quack!" + content, pattern, 6));
  }
}

TEST_F(SearchFileTest, OneBytePatternAtTheLastByteOfALargeFile) {
  std::string content(3 * Capacity(1) + 10, 'a');
  content.back() = 'Z';
  // The match is at the very last byte after several full windows. Started at the file's end,
  // there is nothing left to search.
  ExpectFoundAt(Search(content, "z"), content.size() - 1);
  ExpectNotFound(Search(content, "z", content.size()));
}

TEST_F(SearchFileTest, StartBeyondSixtyFourKilobytes) {
  std::string content(200'000, ' ');
  content.replace(1000, 6, "needle");
  content.replace(150'000, 6, "NEEDLE");
  // From 70000, the lower-case needle at 1000 lies before the start, and the upper-case one at
  // 150000 is 80000 bytes on, past a 16-bit offset. From 150000 exactly it is at 0, and from
  // 150001 it is missed.
  ExpectFoundAt(Search(content, "Needle", 70'000), 80'000);
  ExpectFoundAt(Search(content, "Needle", 150'000), 0);
  ExpectNotFound(Search(content, "Needle", 150'001));
}

TEST_F(SearchFileTest, ReadErrorFailsWithItsCode) {
  // The text lies in the last of three windows, so the search needs several reads. Failing the
  // first or the second must stop it there with kReadError, and Reads equal to failingRead proves
  // no later read was tried.
  std::string content(3 * Capacity(4), ' ');
  content.replace(content.size() - 10, 4, "late");
  for (const int failingRead : {1, 2}) {
    SCOPED_TRACE(failingRead);
    FailingReads failing(dos_, failingRead);
    const SearchResult result = Search(content, "late", 0, &failing);
    EXPECT_FALSE(result.Found);
    EXPECT_EQ(result.Code, kReadError);
    EXPECT_EQ(failing.Reads(), failingRead);
  }
}

TEST_F(SearchFileTest, RefusedWorkAreaFailsWithoutReading) {
  // Every allocation request is refused, whatever its size.
  memory_.RefuseWhen([](std::size_t) { return true; });
  FailingReads counting(dos_, 0);
  const SearchResult result = Search("text", "text", 0, &counting);
  EXPECT_FALSE(result.Found);
  EXPECT_EQ(result.Code, kNoWorkArea);
  EXPECT_EQ(counting.Reads(), 0);
}

TEST_F(SearchFileTest, AsksForOneWorkAreaOfSixtyFourKilobytes) {
  // Any size other than kWorkAreaSize is refused, so the search can succeed only if that one size
  // is all it asks for.
  memory_.RefuseWhen([](std::size_t bytes) { return bytes != kWorkAreaSize; });
  ExpectFoundAt(Search("some text", "TEXT"), 5);
}

TEST_F(SearchFileTest, FindsTextBeyondFourGigabytes) {
  constexpr FileOffset kFourGigabytes = std::uint64_t{1} << 32;
  constexpr std::string_view kText = "Beyond the 32-bit range";
  const std::string path = (dir_.Path() / "sparse.txt").string();
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // A hole of zeros that takes no disk, with the text just past 4 GiB.
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kFourGigabytes + 1000)), 0);
  ASSERT_EQ(::pwrite(fd, kText.data(), kText.size(), static_cast<off_t>(kFourGigabytes + 100)),
            static_cast<ssize_t>(kText.size()));
  ::close(fd);

  const FileOffset start = kFourGigabytes - 200'000;
  // Started 200000 bytes below 4 GiB, the text at 4 GiB + 100 is 200100 bytes on. From 4 GiB +
  // 101, only the text's tail "eyond..." remains, so "beyond" is missed.
  ExpectFoundAt(SearchPath(path, "beyond THE 32-bit", start), 200'100);
  ExpectNotFound(SearchPath(path, "beyond", kFourGigabytes + 101));
}

TEST(UpperCaseBytesTest, ChangesOnlyLowerCaseLettersAtAnyLengthAndAlignment) {
  // Bytes 0 to 255, then 0 to 63 again, so every value appears. The begins and the counts around
  // 32 and 256 vary both length and alignment.
  std::vector<std::uint8_t> all(256 + 64);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
  for (const std::size_t begin : {0, 1, 7, 31}) {
    for (const std::size_t count : {0, 1, 31, 32, 33, 256, 288}) {
      std::vector<std::uint8_t> bytes = all;
      UpperCaseBytes(bytes.data() + begin, count);
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool inside = i >= begin && i < begin + count;
        ASSERT_EQ(bytes[i], inside ? UpperCase(all[i]) : all[i])
            << begin << " " << count << " " << i;
      }
    }
  }
}

// The reference: tries every place in order and returns the first exact match, with no case
// folding.
std::optional<std::size_t> NaiveFind(const std::vector<std::uint8_t>& window,
                                     const std::vector<std::uint8_t>& pattern) {
  for (std::size_t at = 0; at + pattern.size() <= window.size(); ++at) {
    if (std::equal(pattern.begin(), pattern.end(),
                   window.begin() + static_cast<std::ptrdiff_t>(at))) {
      return at;
    }
  }
  return std::nullopt;
}

std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t count) {
  // A appears twice, so it is drawn about half the time, which gives many partial matches to
  // check.
  constexpr std::string_view kAlphabet = "ABA\x8E";
  std::vector<std::uint8_t> bytes(count);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(kAlphabet[random() % kAlphabet.size()]);
  return bytes;
}

// The vector scan, its candidate checks and the plain scan of the window's
// last places must together give the first match, for every length. Each
// window is an allocation of its own size, so a sanitizer sees any read past it.
TEST(FindInWindowTest, AgreesWithANaiveSearch) {
  // The fixed seed makes every run test the same 4000 cases, with windows of 0 to 99 bytes and
  // patterns of 1 to 5 bytes.
  std::mt19937 random(12345);
  for (int round = 0; round < 4000; ++round) {
    const std::vector<std::uint8_t> window = RandomBytes(random, random() % 100);
    const std::vector<std::uint8_t> pattern = RandomBytes(random, 1 + random() % 5);
    ASSERT_EQ(FindInWindow(window, pattern), NaiveFind(window, pattern))
        << std::string(window.begin(), window.end()) << " / "
        << std::string(pattern.begin(), pattern.end());
  }
}

TEST(FindInWindowTest, LooksAtNothingBeyondTheWindow) {
  const std::string bytes = "xxxxABCD";
  // Only xxxxAB is the window, so ABC at 4 does not fit even though the bytes past the window
  // complete it. With 7 bytes it fits.
  EXPECT_EQ(FindInWindow(Bytes(bytes).first(6), Bytes("ABC")), std::nullopt);
  EXPECT_EQ(FindInWindow(Bytes(bytes).first(7), Bytes("ABC")), 4u);
  EXPECT_EQ(FindInWindow(Bytes(bytes).first(0), Bytes("x")), std::nullopt);
}

// Searching mapped windows of the file where it lies gives what reading it
// gives: matches across the boundary of two windows, from any start, and none.
TEST_F(SearchFileTest, MappedWindowsFindWhatReadsFind) {
  const std::string pattern = "Needle In The Hay";
  const std::size_t n = pattern.size();
  for (const std::size_t before : {n - 1, std::size_t{1}, std::size_t{0}}) {
    std::string content(2 * kMappedWindowBytes + 1000, 'h');
    // at = 2 * kMappedWindowBytes - (n - 1) - before. With before = 0 the match's last byte falls
    // at 2 * kMappedWindowBytes, and larger values move the match earlier, around that boundary.
    const std::size_t at = kMappedWindowBytes - (n - 1) + kMappedWindowBytes - before;
    content.replace(at, n, pattern);
    const std::string path = dir_.Write("big.txt", content);
    for (const FileOffset start :
         {FileOffset{0}, FileOffset{kMappedWindowBytes - 5}, FileOffset{at + 1}}) {
      // -1 never equals the read count, so this wrapper only makes the same search read, while the
      // plain dos_ search may map windows.
      FailingReads readsOnly(dos_, -1);
      const SearchResult mapped = SearchPath(path, "needle in the hay", start);
      const SearchResult read = SearchPath(path, "needle in the hay", start, &readsOnly);
      EXPECT_EQ(mapped.Found, read.Found) << before << " " << start;
      EXPECT_EQ(mapped.Offset, read.Offset) << before << " " << start;
      // A start past at leaves the match behind. Otherwise it lies at - start bytes on.
      EXPECT_EQ(mapped.Found, start <= at) << before << " " << start;
      if (mapped.Found) {
        EXPECT_EQ(mapped.Offset, at - start);
      }
    }
  }
}

}  // namespace
}  // namespace inkpeek::search
