// SearchFile over the benchmark text file (see text_generator.h for the
// environment that names it), looking in lower case for the text planted a
// little before its end, so the whole file is scanned.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/allocator.h"
#include "platform/posix_dos.h"
#include "search/search_file.h"
#include "text_generator.h"

namespace {

using inkpeek::platform::Access;
using inkpeek::platform::Allocator;
using inkpeek::platform::PosixDos;

// As a user would type it.
constexpr std::string_view kTyped = "quixotic zephyr";

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void BM_SearchFile(benchmark::State& state) {
  const std::string path = inkpeek::bench::BenchTextFile();
  PosixDos dos(std::nullopt);
  Allocator memory;
  std::uint64_t scanned = 0;
  for (auto _ : state) {
    const auto handle = dos.Open(path, Access::kRead);
    if (!handle) {
      state.SkipWithError("cannot open the benchmark file");
      return;
    }
    const auto result = inkpeek::search::SearchFile({dos, handle.Value()}, memory, Bytes(kTyped));
    dos.Close(handle.Value());
    if (!result) {
      state.SkipWithError("the planted text was not found");
      return;
    }
    scanned += result.Offset.Value() + kTyped.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(scanned));
}
BENCHMARK(BM_SearchFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window scan alone, on data already in memory: 64 KB of text with no hit,
// copied afresh for each iteration.
void BM_UpperCaseAndFindInWindow(benchmark::State& state) {
  std::string text;
  inkpeek::bench::Words words;
  for (std::uint32_t number = 0; text.size() < inkpeek::search::kWorkAreaSize; ++number) {
    text += inkpeek::bench::RealisticLine(words, number) + "\r\n";
  }
  text.resize(inkpeek::search::kWorkAreaSize - 1 - kTyped.size());
  std::string window = text;
  const std::string pattern = "QUIXOTIC ZEPHYR";
  for (auto _ : state) {
    window = text;
    auto* data = reinterpret_cast<std::uint8_t*>(window.data());
    inkpeek::search::UpperCaseBytes(data, window.size());
    benchmark::DoNotOptimize(inkpeek::search::FindInWindow({data, window.size()}, Bytes(pattern)));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UpperCaseAndFindInWindow);

}  // namespace
