#include "document/short_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "document/text_encoding.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace inkpeek::document {

LongLine PassLongLine(const std::uint8_t* text, std::size_t start, std::size_t end,
                      std::uint8_t endByte, const PieceRule& pieces) {
  // The end byte of a line that may be a piece long (and the CR before it in
  // Unix text), with the byte after it, where a CR's LF would stand.
  const std::size_t window = pieces.Longest + (pieces.CrBeforeEnd ? 2 : 1);
  if (start + 1 >= end) return {};
  const auto* found = static_cast<const std::uint8_t*>(
      std::memchr(text + start, endByte, std::min(window, end - start - 1)));
  if (found != nullptr) {
    const auto at = static_cast<std::size_t>(found - text);
    const bool crBefore = pieces.CrBeforeEnd && at > start && text[at - 1] == kCarriageReturn;
    if (at - start - (crBefore ? 1 : 0) <= pieces.Longest) return {true, false, at};
  } else if (start + window >= end) {
    return {};
  }
  const std::size_t piece = pieces.WholeCharacters
                                ? WholeCharacterPiece(text + start, end - start, pieces.Longest)
                                : pieces.Longest;
  return {true, true, start + piece - 1};
}

namespace {

constexpr std::size_t kBlock = 64;

// Bit i is set where block[i] is `endByte`.
[[gnu::always_inline]] inline std::uint64_t EndBits(const std::uint8_t* block,
                                                    std::uint8_t endByte) {
#if defined(__x86_64__)
  // SSE2 is part of every x86-64 processor.
  const __m128i crs = _mm_set1_epi8(static_cast<char>(endByte));
  const auto bitsOf = [&crs](const std::uint8_t* sixteen) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen));
    return static_cast<std::uint64_t>(
        static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, crs))));
  };
  return bitsOf(block) | bitsOf(block + 16) << 16 | bitsOf(block + 32) << 32 |
         bitsOf(block + 48) << 48;
#else
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < kBlock; ++i) bits |= std::uint64_t{block[i] == endByte} << i;
  return bits;
#endif
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] inline std::uint64_t EndBitsAvx2(const std::uint8_t* block,
                                                         std::uint8_t endByte) {
  const __m256i crs = _mm256_set1_epi8(static_cast<char>(endByte));
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  const auto lowBits =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, crs)));
  const auto highBits =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, crs)));
  return std::uint64_t{highBits} << 32 | lowBits;
}
#endif

// The processor's own prefetcher follows a stream of reads only within a page
// of memory, so a scan of mapped pages would wait for memory at the start of
// each: the bytes two pages ahead are asked for while this block is looked at.
constexpr std::size_t kFetchedAhead = 8192;

[[gnu::always_inline]] inline void FetchAhead(const std::uint8_t* text, std::size_t block,
                                              std::size_t end) {
  __builtin_prefetch(text + std::min(block + kFetchedAhead, end));
}

template <std::uint64_t (*Bits)(const std::uint8_t*, std::uint8_t)>
[[gnu::always_inline]] inline ShortLines Scan(const std::uint8_t* text, std::size_t from,
                                              std::size_t end, LineEnds lineEnds, PieceRule pieces,
                                              std::uint64_t groupSize, std::uint64_t done,
                                              FileOffset base, std::span<FileOffset> ends) {
  ShortLines passed{0, done, from};
  const std::uint8_t endByte = EndByte(lineEnds);
  const bool takesLf = TakesLineFeed(lineEnds);
  // The last CR passed, as if one stood right before `from` at first (the
  // arithmetic wraps), or the last byte of a long line's piece. The line after
  // it starts right after it, or one byte later when a CR took an LF: the LF
  // is looked at only where a group ends.
  const std::size_t noneYet = from - 1;
  std::size_t lastCr = noneYet;
  bool lastPiece = true;  // `noneYet` takes no LF either
  const auto after = [text, takesLf, &lastPiece](std::size_t cr) {
    return cr + (!lastPiece && takesLf && text[cr + 1] == kLineFeed ? 2 : 1);
  };
  const auto endGroup = [&] { ends[passed.Groups++] = base + after(lastCr); };
  // Every CR in a block lies at most a piece's length after the start of its
  // line when the block ends no further than one byte more after the
  // start of the first line that ends in it. Blocks without a CR, a quarter
  // or so of them in ordinary text, take no branch of their own. A line that
  // may be longer is passed by itself, a piece at a time.
  std::size_t block = from;
  while (passed.Groups < ends.size() && block + kBlock < end) {
    if (block + kBlock - (lastCr + 1) > pieces.Longest + 1) {
      const LongLine line = PassLongLine(text, after(lastCr), end, endByte, pieces);
      if (!line.Known) break;
      lastCr = line.Last;
      lastPiece = line.Piece;
      block = lastCr + 1;
      if (++passed.Lines < groupSize) continue;
      passed.Lines = 0;
      endGroup();
      if (passed.Groups == ends.size()) return {passed.Groups, 0, after(lastCr)};
      continue;
    }
    FetchAhead(text, block, end);
    std::uint64_t crs = Bits(text + block, endByte);
    auto found = static_cast<std::uint64_t>(std::popcount(crs));
    while (passed.Lines + found >= groupSize) {
      // The group's last line ends in this block.
      for (std::uint64_t before = groupSize - passed.Lines - 1; before > 0; --before) {
        crs &= crs - 1;
      }
      lastCr = block + static_cast<std::size_t>(std::countr_zero(crs));
      lastPiece = false;
      crs &= crs - 1;
      found -= groupSize - passed.Lines;
      passed.Lines = 0;
      endGroup();
      if (passed.Groups == ends.size()) return {passed.Groups, 0, after(lastCr)};
    }
    passed.Lines += found;
    if (crs != 0) {
      lastCr = block + kBlock - 1 - static_cast<std::size_t>(std::countl_zero(crs));
      lastPiece = false;
    }
    block += kBlock;
  }
  if (lastCr != noneYet) passed.Next = after(lastCr);
  return passed;
}

// Where the line after the end byte at the lowest bit of `ends`, in the block
// at `block`, starts; when no bit is left, a place that is written over later
// (and whose byte after it is still inside the text).
template <bool TakesLf>
[[gnu::always_inline]] inline std::uint32_t StartAfterLowest(const std::uint8_t* text,
                                                             std::size_t block,
                                                             std::uint64_t ends) {
  const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(ends | 1ULL << 63));
  return static_cast<std::uint32_t>(at + (TakesLf && text[at + 1] == kLineFeed ? 2 : 1));
}

template <std::uint64_t (*Bits)(const std::uint8_t*, std::uint8_t), bool TakesLf>
[[gnu::always_inline]] inline LineStarts Record(const std::uint8_t* text, std::size_t from,
                                                std::size_t end, std::uint8_t endByte,
                                                PieceRule pieces, std::span<std::uint32_t> starts) {
  // Most blocks hold few line ends: two are written whether they are there
  // or not, and the count moves on by as many as there are.
  constexpr std::size_t kWrittenAlways = 2;
  std::size_t count = 0;
  std::size_t lastEnd = from - 1;  // as in Scan
  std::size_t block = from;
  while (block + kBlock < end && count + kBlock <= starts.size()) {
    if (block + kBlock - (lastEnd + 1) > pieces.Longest + 1) {
      // A line that may be long, as Scan passes it.
      const std::size_t start = count > 0 ? std::size_t{starts[count - 1]} : from;
      const LongLine line = PassLongLine(text, start, end, endByte, pieces);
      if (!line.Known) break;
      lastEnd = line.Last;
      starts[count++] = static_cast<std::uint32_t>(
          line.Piece ? lastEnd + 1 : StartAfterLowest<TakesLf>(text, lastEnd, 1));
      block = lastEnd + 1;
      continue;
    }
    FetchAhead(text, block, end);
    const std::uint64_t found = Bits(text + block, endByte);
    std::uint64_t left = found;
    std::uint32_t* out = starts.data() + count;
    for (std::size_t i = 0; i < kWrittenAlways; ++i, left &= left - 1) {
      out[i] = StartAfterLowest<TakesLf>(text, block, left);
    }
    const auto many = static_cast<std::size_t>(std::popcount(found));
    for (std::size_t i = kWrittenAlways; i < many; ++i, left &= left - 1) {
      out[i] = StartAfterLowest<TakesLf>(text, block, left);
    }
    count += many;
    if (found != 0)
      lastEnd = block + kBlock - 1 - static_cast<std::size_t>(std::countl_zero(found));
    block += kBlock;
  }
  return {count, count > 0 ? std::size_t{starts[count - 1]} : from};
}

ShortLines ScanPlain(const std::uint8_t* text, std::size_t from, std::size_t end, LineEnds lineEnds,
                     PieceRule pieces, std::uint64_t groupSize, std::uint64_t done, FileOffset base,
                     std::span<FileOffset> ends) {
  return Scan<EndBits>(text, from, end, lineEnds, pieces, groupSize, done, base, ends);
}

#if defined(__x86_64__)
// Where the processor has them, twice as many bytes are compared at a time and
// bits are counted in one instruction (a compiler that may not assume POPCNT
// makes std::popcount a library call).
[[gnu::target("avx2,popcnt")]] ShortLines ScanAvx2(const std::uint8_t* text, std::size_t from,
                                                   std::size_t end, LineEnds lineEnds,
                                                   PieceRule pieces, std::uint64_t groupSize,
                                                   std::uint64_t done, FileOffset base,
                                                   std::span<FileOffset> ends) {
  return Scan<EndBitsAvx2>(text, from, end, lineEnds, pieces, groupSize, done, base, ends);
}
#endif

LineStarts RecordPlain(const std::uint8_t* text, std::size_t from, std::size_t end,
                       LineEnds lineEnds, PieceRule pieces, std::span<std::uint32_t> starts) {
  return TakesLineFeed(lineEnds)
             ? Record<EndBits, true>(text, from, end, EndByte(lineEnds), pieces, starts)
             : Record<EndBits, false>(text, from, end, EndByte(lineEnds), pieces, starts);
}

#if defined(__x86_64__)
[[gnu::target("avx2,popcnt,bmi")]] LineStarts RecordAvx2(const std::uint8_t* text, std::size_t from,
                                                         std::size_t end, LineEnds lineEnds,
                                                         PieceRule pieces,
                                                         std::span<std::uint32_t> starts) {
  return TakesLineFeed(lineEnds)
             ? Record<EndBitsAvx2, true>(text, from, end, EndByte(lineEnds), pieces, starts)
             : Record<EndBitsAvx2, false>(text, from, end, EndByte(lineEnds), pieces, starts);
}
#endif

}  // namespace

LineStarts RecordLineStarts(const std::uint8_t* text, std::size_t from, std::size_t end,
                            LineEnds lineEnds, PieceRule pieces, std::span<std::uint32_t> starts) {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
      __builtin_cpu_supports("bmi")) {
    return RecordAvx2(text, from, end, lineEnds, pieces, starts);
  }
#endif
  return RecordPlain(text, from, end, lineEnds, pieces, starts);
}

ShortLines ScanShortLines(const std::uint8_t* text, std::size_t from, std::size_t end,
                          LineEnds lineEnds, PieceRule pieces, std::uint64_t groupSize,
                          std::uint64_t done, FileOffset base, std::span<FileOffset> ends) {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
    return ScanAvx2(text, from, end, lineEnds, pieces, groupSize, done, base, ends);
  }
#endif
  return ScanPlain(text, from, end, lineEnds, pieces, groupSize, done, base, ends);
}

// The lines are those Scan passes (the same rule keeps them short), and the
// run stops before the first line whose CR has no LF after it.
ShortLines ScanLinesAsPrinted(const std::uint8_t* text, std::size_t from, std::size_t end,
                              std::size_t longest) {
  ShortLines passed{0, 0, from};
  std::size_t lastCr = from - 1;  // as in Scan
  for (std::size_t block = from;
       block + kBlock < end && block + kBlock - (lastCr + 1) <= longest + 1; block += kBlock) {
    std::uint64_t crs = EndBits(text + block, kCarriageReturn);
    const std::uint64_t lfsAfter = EndBits(text + block, kLineFeed) >> 1 |
                                   std::uint64_t{text[block + kBlock] == kLineFeed} << 63;
    const std::uint64_t alone = crs & ~lfsAfter;
    if (alone != 0) crs &= (alone & (0 - alone)) - 1;  // the CRs before the first alone
    passed.Lines += static_cast<std::uint64_t>(std::popcount(crs));
    if (crs != 0) lastCr = block + kBlock - 1 - static_cast<std::size_t>(std::countl_zero(crs));
    if (alone != 0) break;
  }
  if (passed.Lines > 0) passed.Next = lastCr + 2;
  return passed;
}

}  // namespace inkpeek::document
