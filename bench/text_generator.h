#pragma once
// The text every benchmark reads: a deterministic file of CR LF lines such as
// plain documents hold (numbered headings, bullets, tab-indented lines, blank
// lines, prose of 20 to 77 characters), the same on every machine. One line a
// little before the end holds a planted text, so a search for it scans the
// whole file.
//
// Environment:
//   INKPEEK_BENCH_FILE  the file (default /tmp/inkpeek-bench-<MB>m.txt);
//                       generated when it does not exist
//   INKPEEK_BENCH_MB    its size in MiB when generated (default 256)

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace inkpeek::bench {

inline constexpr std::string_view kPlantedText = "Quixotic Zephyr";
inline constexpr std::size_t kPlantedBeforeEnd = 1000;

inline constexpr std::array<std::string_view, 64> kWords{
    "the",       "of",      "and",    "to",        "in",        "is",        "that",    "for",
    "it",        "as",      "with",   "was",       "on",        "be",        "by",      "this",
    "are",       "from",    "or",     "have",      "an",        "they",      "which",   "one",
    "you",       "were",    "all",    "their",     "there",     "when",      "can",     "each",
    "system",    "file",    "memory", "printer",   "display",   "keyboard",  "program", "disk",
    "directory", "command", "driver", "network",   "record",    "section",   "table",   "value",
    "Chapter",   "Manual",  "DOS",    "Appendix",  "Setting",   "Options",   "Error",   "Note",
    "important", "between", "number", "following", "described", "reference", "returns", "page"};

// A small xorshift generator: the same words in the same order everywhere.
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

// One line without its end; `number` feeds the heading numbers.
inline std::string RealisticLine(Words& words, std::uint32_t number) {
  const std::uint32_t kind = words.Next() % 16;
  std::string line;
  if (kind == 0) return line;
  if (kind == 1) {
    line = std::to_string(number % 40 + 1);
    line += '.';
    line += std::to_string(number % 9 + 1);
    line += ' ';
  }
  if (kind == 2) line.append("  - ");
  if (kind == 3) line.push_back('\t');
  const std::size_t width = 20 + words.Next() % 58;
  while (line.size() < width) {
    line += words.Word();
    line += ' ';
  }
  line.back() = '.';
  return line;
}

// Writes whole lines until the file holds at least `bytes`, the planted line
// among the last kPlantedBeforeEnd of them. The file appears whole or not at all.
inline void GenerateTextFile(const std::string& path, std::size_t bytes) {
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
      if (!planted && written + chunk.size() + kPlantedBeforeEnd >= bytes) {
        chunk += "See the ";
        chunk += kPlantedText;
        chunk += " appendix.\r\n";
        planted = true;
      }
      chunk += RealisticLine(words, number++);
      chunk += "\r\n";
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    written += chunk.size();
  }
  out.close();
  std::filesystem::rename(partial, path);
}

// The benchmark file, generated first when it is missing.
inline std::string BenchTextFile() {
  const char* mb = std::getenv("INKPEEK_BENCH_MB");
  const std::size_t megabytes = mb != nullptr ? std::strtoull(mb, nullptr, 10) : 256;
  const char* given = std::getenv("INKPEEK_BENCH_FILE");
  const std::string path = given != nullptr
                               ? std::string(given)
                               : "/tmp/inkpeek-bench-" + std::to_string(megabytes) + "m.txt";
  if (!std::filesystem::exists(path)) GenerateTextFile(path, megabytes << 20);
  return path;
}

}  // namespace inkpeek::bench
