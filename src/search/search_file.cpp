#include "search/search_file.h"

#include <algorithm>
#include <cstring>

#include "base/characters.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace inkpeek::search {
namespace {

// Thirty-two bytes at a time, in a form both compilers turn into plain vector
// instructions whatever the optimisation level's cost model decides: two SSE2
// operations each, or one where AVX2 is enabled.
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using SignedBytes32 = std::int8_t __attribute__((vector_size(32)));

// Upper-cases `count` bytes from `from` into `to` (which may be `from`).
[[gnu::always_inline]] inline void UpperCaseLanes(const std::uint8_t* from, std::uint8_t* to,
                                                  std::size_t count) {
  constexpr std::size_t kLanes = sizeof(Bytes32);
  std::size_t i = 0;
#pragma GCC unroll 4
  for (; i + kLanes <= count; i += kLanes) {
    Bytes32 bytes;
    std::memcpy(&bytes, from + i, kLanes);
    // Moves 'a' to 'z' to -128 to -103, the only bytes below -102 as signed.
    const auto shifted = reinterpret_cast<SignedBytes32>(bytes + 0x1F);
    bytes -= reinterpret_cast<Bytes32>(shifted < -102) & 0x20;
    std::memcpy(to + i, &bytes, kLanes);
  }
  for (; i < count; ++i) to[i] = UpperCase(from[i]);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void UpperCaseAvx2(const std::uint8_t* from, std::uint8_t* to,
                                           std::size_t count) {
  UpperCaseLanes(from, to, count);
}
#endif

void CopyUpperCase(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return UpperCaseAvx2(from, to, count);
#endif
  UpperCaseLanes(from, to, count);
}

SearchResult Found(FileOffset offset) {
  return SearchResult{true, offset, 0};
}
SearchResult Failed(std::uint32_t code) {
  return SearchResult{false, 0, code};
}

bool RestMatches(const std::uint8_t* at, std::span<const std::uint8_t> pattern) {
  return std::memcmp(at + 1, pattern.data() + 1, pattern.size() - 1) == 0;
}

// The plain scan: memchr to each place that holds the pattern's first byte,
// then a compare of the rest. `from` and the result count from the window start.
std::optional<std::size_t> FindByFirstByte(std::span<const std::uint8_t> window,
                                           std::span<const std::uint8_t> pattern,
                                           std::size_t from) {
  const std::size_t lastStart = window.size() - pattern.size();
  while (from <= lastStart) {
    const void* hit = std::memchr(window.data() + from, pattern[0], lastStart - from + 1);
    if (hit == nullptr) return std::nullopt;
    const auto at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - window.data());
    if (RestMatches(window.data() + at, pattern)) return at;
    from = at + 1;
  }
  return std::nullopt;
}

#if defined(__x86_64__)
// `candidates` has bit i set where place `at` + i may hold a match.
std::optional<std::size_t> TakeCandidates(const std::uint8_t* data, std::size_t at,
                                          std::uint64_t candidates,
                                          std::span<const std::uint8_t> pattern) {
  for (; candidates != 0; candidates &= candidates - 1) {
    const std::size_t place = at + static_cast<std::size_t>(__builtin_ctzll(candidates));
    if (RestMatches(data + place, pattern)) return place;
  }
  return std::nullopt;
}

// Bit i set where place i may hold a match: its first and last bytes agree.
[[gnu::target("avx2")]] inline std::uint32_t PairsAt(const std::uint8_t* place, std::size_t tail,
                                                     __m256i first, __m256i last) {
  const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place));
  const __m256i tails = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(place + tail));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_and_si256(_mm256_cmpeq_epi8(heads, first), _mm256_cmpeq_epi8(tails, last))));
}

// In text the pattern's first letter is common (after upper-casing, both cases
// of it), so stopping at each one costs a branch every few bytes. Testing the
// first and the last byte of 64 places at once leaves few places to compare.
// Candidates are taken in order, so the first match wins. Stops where a load
// would pass the window's end, leaving in `next` the place for the plain scan
// to go on from.
[[gnu::target("avx2")]] std::optional<std::size_t> ScanPairsAvx2(
    std::span<const std::uint8_t> window, std::span<const std::uint8_t> pattern,
    std::size_t& next) {
  constexpr std::size_t kPlaces = 64;
  const std::size_t tail = pattern.size() - 1;
  const std::size_t lastStart = window.size() - pattern.size();
  const __m256i first = _mm256_set1_epi8(static_cast<char>(pattern[0]));
  const __m256i last = _mm256_set1_epi8(static_cast<char>(pattern[tail]));
  const std::uint8_t* data = window.data();
  std::size_t at = 0;
  for (; at + kPlaces - 1 <= lastStart; at += kPlaces) {
    const std::uint64_t candidates = PairsAt(data + at, tail, first, last) |
                                     std::uint64_t{PairsAt(data + at + 32, tail, first, last)}
                                         << 32;
    if (candidates == 0) continue;
    if (const auto place = TakeCandidates(data, at, candidates, pattern)) return place;
  }
  next = at;
  return std::nullopt;
}
#endif

// Upper-cases the window's new bytes (the carried ones are already) and finds
// the pattern in it. This goes a slice at a time, so that the search reads
// bytes that upper-casing has just brought into the first-level cache; each
// slice's search takes in the n - 1 bytes before the slice, as each window's
// takes in the bytes carried, so the window's first match is the one found.
std::optional<std::size_t> UpperCaseAndFind(std::uint8_t* window, std::size_t carried,
                                            std::size_t available,
                                            std::span<const std::uint8_t> pattern) {
  constexpr std::size_t kSlice = 0x2000;
  const std::size_t kept = pattern.size() - 1;
  std::size_t upper = carried;
  std::size_t from = 0;  // the first place not searched yet
  do {
    const std::size_t slice = std::min(kSlice, available - upper);
    UpperCaseBytes(window + upper, slice);
    upper += slice;
    if (const auto k = FindInWindow(std::span(window + from, upper - from), pattern)) {
      return from + *k;
    }
    from = upper > kept ? upper - kept : 0;
  } while (upper < available);
  return std::nullopt;
}

SearchResult ReadWindows(platform::FileReading& file, std::uint8_t* area,
                         std::span<const std::uint8_t> upperPattern);

struct MappedSearch {
  std::span<const std::uint8_t> Pattern;  // upper-cased, at the work area's start
  std::uint8_t* Window;                   // the rest of the work area
  std::size_t Mapped = 0;                 // bytes the mapped window held
  std::optional<std::size_t> Match;       // counted from the mapped window's start
};

// Searches a mapped window of the file's bytes where they lie: each slice is
// upper-cased into the work area and searched there with the n - 1 bytes
// before it, which take in a match that straddles two slices.
void SearchMappedWindow(std::span<const std::uint8_t> bytes, void* context) {
  auto& search = *static_cast<MappedSearch*>(context);
  const std::size_t n = search.Pattern.size();
  const std::size_t kept = n - 1;
  const std::size_t slice = std::min<std::size_t>(0x2000, kWorkAreaSize - 1 - n - kept);
  search.Mapped = bytes.size();
  for (std::size_t at = 0; at < bytes.size(); at += slice) {
    const std::size_t from = at >= kept ? at - kept : 0;
    const std::size_t count = std::min(at + slice, bytes.size()) - from;
    CopyUpperCase(bytes.data() + from, search.Window, count);
    if (const auto k = FindInWindow(std::span(search.Window, count), search.Pattern)) {
      search.Match = from + *k;
      return;
    }
  }
}

// The search over mapped windows of the file, from `start`: the result, or how
// far it got (`consumed`) when the file offers no mapped window there or shrank
// under one.
std::optional<SearchResult> SearchMappedWindows(platform::FileReading& file, FileOffset start,
                                                std::uint8_t* area,
                                                std::span<const std::uint8_t> pattern,
                                                FileOffset& consumed) {
  MappedSearch search{pattern, area + pattern.size(), 0, std::nullopt};
  for (;;) {
    search.Match.reset();
    if (!file.ScanWindow(start + consumed, kMappedWindowBytes, SearchMappedWindow, &search)) {
      return std::nullopt;
    }
    if (search.Match) return Found(consumed + *search.Match);
    // A short mapped window ended with the file.
    if (search.Mapped < kMappedWindowBytes) return Failed(kNotFound);
    consumed += kMappedWindowBytes - (pattern.size() - 1);
  }
}

SearchResult ScanWindows(platform::FileReading& file, std::uint8_t* area,
                         std::span<const std::uint8_t> pattern) {
  const std::size_t n = pattern.size();
  std::copy(pattern.begin(), pattern.end(), area);
  UpperCaseBytes(area, n);
  const std::span<const std::uint8_t> upperPattern(area, n);
  // Where the file's bytes can be seen in place, they are not copied out by reads.
  FileOffset mapped = 0;
  if (const auto start = file.Seek(platform::SeekFrom::kCurrent, 0)) {
    if (const auto result = SearchMappedWindows(file, start.Value(), area, upperPattern, mapped)) {
      return *result;
    }
    if (mapped > 0)
      file.Seek(platform::SeekFrom::kStart, static_cast<std::int64_t>(start.Value() + mapped));
  }
  SearchResult rest = ReadWindows(file, area, upperPattern);
  if (rest.Found) rest.Offset += mapped;
  return rest;
}

SearchResult ReadWindows(platform::FileReading& file, std::uint8_t* area,
                         std::span<const std::uint8_t> upperPattern) {
  const std::size_t n = upperPattern.size();
  std::uint8_t* const window = area + n;
  const std::size_t capacity = kWorkAreaSize - 1 - n;
  // A match can begin in the last n - 1 bytes of a full window and end in the
  // next one, so those bytes open the next window and are searched again.
  const std::size_t kept = n - 1;
  FileOffset consumed = 0;
  std::size_t carried = 0;
  for (;;) {
    const auto read = file.Read(std::span(window + carried, capacity - carried));
    if (!read) return Failed(kReadError);
    const std::size_t available = carried + read.Value();
    if (const auto k = UpperCaseAndFind(window, carried, available, upperPattern)) {
      return Found(consumed + *k);
    }
    // Only the end of the file gives a short read.
    if (available != capacity) return Failed(kNotFound);
    consumed += capacity - kept;
    std::memmove(window, window + capacity - kept, kept);
    carried = kept;
  }
}

}  // namespace

void UpperCaseBytes(std::uint8_t* area, std::size_t count) {
  CopyUpperCase(area, area, count);
}

std::optional<std::size_t> FindInWindow(std::span<const std::uint8_t> window,
                                        std::span<const std::uint8_t> pattern) {
  if (pattern.empty() || pattern.size() > window.size()) return std::nullopt;
  std::size_t from = 0;
#if defined(__x86_64__)
  // For a single byte memchr is as good.
  if (pattern.size() > 1 && __builtin_cpu_supports("avx2")) {
    if (const auto at = ScanPairsAvx2(window, pattern, from)) return at;
  }
#endif
  return FindByFirstByte(window, pattern, from);
}

SearchResult SearchFile(platform::FileReading file, platform::Allocator& memory,
                        std::span<const std::uint8_t> pattern) {
  if (pattern.empty() || pattern.size() > kLongestPattern) return Failed(kNotFound);
  const platform::MemoryBlock area = memory.Allocate(kWorkAreaSize);
  if (!area) return Failed(kNoWorkArea);
  return ScanWindows(file, area.get(), pattern);
}

}  // namespace inkpeek::search
