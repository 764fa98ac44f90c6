// SearchFile against a naive case-insensitive search, on files made of a
// fuzzed body repeated past the 64 KB windows, with patterns that are either
// fuzzed bytes or slices of the file (often across a window boundary, with
// letters' case flipped), searched from fuzzed start positions.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/characters.h"
#include "platform/allocator.h"
#include "platform/posix_dos.h"
#include "search/search_file.h"

namespace {

using inkpeek::FileOffset;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kLongestFindText = 79;

// One file per fuzzing process, rewritten for every input.
const std::string& FilePath() {
  static const std::string kPath = [] {
    std::string name = (std::filesystem::temp_directory_path() / "search-fuzz-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) std::abort();
    ::close(fd);
    return name;
  }();
  return kPath;
}

Bytes MakeFile(FuzzedDataProvider& input) {
  const auto repeats = input.ConsumeIntegralInRange<std::size_t>(1, 48);
  const Bytes body = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 4096));
  Bytes file;
  for (std::size_t i = 0; i < repeats; ++i) file.insert(file.end(), body.begin(), body.end());
  // One changed byte breaks the repetition.
  if (!file.empty()) {
    file[input.ConsumeIntegralInRange<std::size_t>(0, file.size() - 1)] =
        input.ConsumeIntegral<std::uint8_t>();
  }
  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return file;
}

// A slice of the file from near `start`, or near a window boundary after it,
// or near the boundary of an 8 KiB slice within such a window.
Bytes SliceOf(FuzzedDataProvider& input, const Bytes& file, std::size_t start, std::size_t n) {
  const std::size_t step = inkpeek::search::kWorkAreaSize - 2 * n;
  std::size_t at = start + input.ConsumeIntegralInRange<std::size_t>(0, 3) * step;
  at += input.ConsumeIntegralInRange<std::size_t>(0, 7) * 0x2000;
  at += input.ConsumeIntegralInRange<std::size_t>(0, 2 * kLongestFindText);
  at = at >= kLongestFindText ? at - kLongestFindText : 0;
  if (file.empty()) return Bytes(n, 'a');
  at = std::min(at, file.size() - 1);
  Bytes slice(file.begin() + static_cast<std::ptrdiff_t>(at),
              file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), at + n)));
  for (auto& b : slice) {
    if (inkpeek::IsLetter(b) && input.ConsumeBool()) b ^= 0x20;
  }
  return slice;
}

Bytes MakePattern(FuzzedDataProvider& input, const Bytes& file, std::size_t start) {
  const auto n = input.ConsumeIntegralInRange<std::size_t>(1, kLongestFindText);
  if (input.ConsumeBool()) return input.ConsumeBytes<std::uint8_t>(n);
  return SliceOf(input, file, start, n);
}

std::optional<FileOffset> NaiveSearch(const Bytes& file, std::size_t start, const Bytes& pattern) {
  if (pattern.empty()) return std::nullopt;
  const auto same = [](std::uint8_t a, std::uint8_t b) {
    return inkpeek::UpperCase(a) == inkpeek::UpperCase(b);
  };
  const auto from = file.begin() + static_cast<std::ptrdiff_t>(start);
  const auto hit = std::search(from, file.end(), pattern.begin(), pattern.end(), same);
  if (hit == file.end()) return std::nullopt;
  return static_cast<FileOffset>(hit - from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const Bytes file = MakeFile(input);
  inkpeek::platform::PosixDos dos(std::nullopt);
  inkpeek::platform::Allocator memory;
  const auto handle = dos.Open(FilePath(), inkpeek::platform::Access::kRead);
  if (!handle) std::abort();
  for (int search = 0; search < 4 && input.remaining_bytes() > 0; ++search) {
    const auto start = input.ConsumeIntegralInRange<std::size_t>(0, file.size());
    const Bytes pattern = MakePattern(input, file, start);
    dos.Seek(handle.Value(), inkpeek::platform::SeekFrom::kStart, static_cast<std::int64_t>(start));
    const auto result = inkpeek::search::SearchFile({dos, handle.Value()}, memory, pattern);
    const auto expected = NaiveSearch(file, start, pattern);
    const bool agree = expected ? result.Found && result.Offset == *expected
                                : !result.Found && result.Code == inkpeek::search::kNotFound;
    if (!agree) {
      std::fprintf(stderr, "file %zu bytes, start %zu, pattern %zu bytes: got %d/%llu\n",
                   file.size(), start, pattern.size(), result.Found,
                   static_cast<unsigned long long>(result.Offset));
      std::abort();
    }
  }
  dos.Close(handle.Value());
  return 0;
}
