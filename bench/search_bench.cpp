// SearchFile over a generated text file of CR LF lines, with the text looked
// for placed a little before the end, so the whole file is scanned.
//
// Environment:
//   INKPEEK_SEARCH_FILE  the file to search (default /tmp/inkpeek-search-<MB>m.txt);
//                        generated when it does not exist
//   INKPEEK_SEARCH_MB    its size in MiB when generated (default 256)
// The planted text is "Quixotic Zephyr"; the benchmark looks for it in lower
// case, as a user would type it.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "platform/allocator.h"
#include "platform/posix_dos.h"
#include "search/search_file.h"

namespace {

using inkpeek::platform::Access;
using inkpeek::platform::Allocator;
using inkpeek::platform::PosixDos;

constexpr std::string_view kPlanted = "Quixotic Zephyr";
constexpr std::string_view kTyped = "quixotic zephyr";
constexpr std::size_t kPlantedBeforeEnd = 1000;

constexpr std::array<std::string_view, 64> kWords{
    "the",       "of",      "and",    "to",        "in",        "is",        "that",    "for",
    "it",        "as",      "with",   "was",       "on",        "be",        "by",      "this",
    "are",       "from",    "or",     "have",      "an",        "they",      "which",   "one",
    "you",       "were",    "all",    "their",     "there",     "when",      "can",     "each",
    "system",    "file",    "memory", "printer",   "display",   "keyboard",  "program", "disk",
    "directory", "command", "driver", "network",   "record",    "section",   "table",   "value",
    "Chapter",   "Manual",  "DOS",    "Appendix",  "Setting",   "Options",   "Error",   "Note",
    "important", "between", "number", "following", "described", "reference", "returns", "page"};

// A small deterministic generator: the same file on every machine.
class Words {
 public:
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 16);
  }
  std::string_view Word() { return kWords[Next() % kWords.size()]; }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

std::string Line(Words& words, std::uint32_t number) {
  const std::uint32_t kind = words.Next() % 16;
  std::string line;
  if (kind == 0) return line;
  if (kind == 1)
    line = std::to_string(number % 40 + 1) + "." + std::to_string(number % 9 + 1) + " ";
  if (kind == 2) line = "  - ";
  if (kind == 3) line = "\t";
  const std::size_t width = 20 + words.Next() % 58;
  while (line.size() < width) {
    line += words.Word();
    line += ' ';
  }
  line.back() = '.';
  return line;
}

void Generate(const std::string& path, std::size_t bytes) {
  const std::string partial = path + ".partial";
  std::ofstream out(partial, std::ios::binary);
  Words words;
  std::size_t written = 0;
  std::string chunk;
  std::uint32_t number = 0;
  bool planted = false;
  while (written < bytes) {
    chunk.clear();
    while (chunk.size() < (1u << 20)) {
      if (!planted && written + chunk.size() >= bytes - kPlantedBeforeEnd) {
        chunk += "See the ";
        chunk += kPlanted;
        chunk += " appendix.\r\n";
        planted = true;
      }
      chunk += Line(words, number++);
      chunk += "\r\n";
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    written += chunk.size();
  }
  out.close();
  std::filesystem::rename(partial, path);
}

std::string BenchFile() {
  const char* mb = std::getenv("INKPEEK_SEARCH_MB");
  const std::size_t megabytes = mb != nullptr ? std::strtoull(mb, nullptr, 10) : 256;
  const char* given = std::getenv("INKPEEK_SEARCH_FILE");
  const std::string path = given != nullptr
                               ? std::string(given)
                               : "/tmp/inkpeek-search-" + std::to_string(megabytes) + "m.txt";
  if (!std::filesystem::exists(path)) Generate(path, megabytes << 20);
  return path;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void BM_SearchFile(benchmark::State& state) {
  const std::string path = BenchFile();
  PosixDos dos(std::nullopt);
  Allocator memory;
  std::uint64_t scanned = 0;
  for (auto _ : state) {
    const auto handle = dos.open(path, Access::kRead);
    if (!handle) {
      state.SkipWithError("cannot open the benchmark file");
      return;
    }
    const auto result = inkpeek::search::SearchFile(dos, memory, handle.value(), Bytes(kTyped));
    dos.close(handle.value());
    if (!result) {
      state.SkipWithError("the planted text was not found");
      return;
    }
    scanned += result.offset + kTyped.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(scanned));
}
BENCHMARK(BM_SearchFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window scan alone, on data already in memory: 64 KB of text with no hit,
// copied afresh for each iteration.
void BM_UpperCaseAndFindInWindow(benchmark::State& state) {
  std::string text;
  Words words;
  for (std::uint32_t number = 0; text.size() < inkpeek::search::kWorkAreaSize; ++number) {
    text += Line(words, number) + "\r\n";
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
