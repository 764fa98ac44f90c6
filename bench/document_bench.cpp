// The document layer's costs: reading every line of the benchmark text file,
// building its page index, and, in a whole viewer on the stand-in adapter,
// drawing a page and moving by one line. The file is read from the page cache
// (run a benchmark twice, or warm the cache, for steady figures).
//
// Pages are drawn at the top of the text file and near its end; one-line moves
// run at the top and near the end of a sparse file of many gigabytes, to show
// that what a key costs does not depend on where the view stands. Each
// viewer benchmark reports the bytes it read from the file per key.
//
// Environment (the text file's is in text_generator.h):
//   INKPEEK_BENCH_SPARSE_FILE  the sparse file (default /tmp/inkpeek-bench-sparse-<GiB>g.txt);
//                              made when it does not exist
//   INKPEEK_BENCH_SPARSE_GIB   its size in GiB when made (default 10)
// The sparse file takes no room on disk, but its hole reads as NULs that fill
// the page cache while its index is built; removing the file frees them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/layout.h"
#include "base/settings_block.h"
#include "console/key_code.h"
#include "document/page_index.h"
#include "document/viewed_file.h"
#include "platform/allocator.h"
#include "platform/bios.h"
#include "platform/code_page_text.h"
#include "platform/cp437.h"
#include "platform/posix_dos.h"
#include "shell/viewer.h"
#include "text_generator.h"

namespace {

using inkpeek::FileOffset;
using inkpeek::console::KeyCode;
using inkpeek::platform::Access;
using inkpeek::platform::Allocator;
using inkpeek::platform::DosHandle;
using inkpeek::platform::DosResult;
using inkpeek::platform::PosixDos;
using inkpeek::platform::SeekFrom;
namespace document = inkpeek::document;
namespace key = inkpeek::console::key;

// Text at the start and at the end of the sparse file: many pages each.
constexpr int kSparseTextLines = 4000;
// Near the end, but so far from it that no read is cut short by the end of the
// file: more than a 64 KiB buffer of text lies below.
constexpr int kPagesBackFromTheEnd = 60;

std::vector<KeyCode> NearTheEnd() {
  std::vector<KeyCode> keys{key::kEnd};
  keys.insert(keys.end(), kPagesBackFromTheEnd, key::kPageUp);
  return keys;
}

std::string SparseFile() {
  const char* gib = std::getenv("INKPEEK_BENCH_SPARSE_GIB");
  const std::uint64_t gibibytes = gib != nullptr ? std::strtoull(gib, nullptr, 10) : 10;
  const char* given = std::getenv("INKPEEK_BENCH_SPARSE_FILE");
  const std::string path = given != nullptr
                               ? std::string(given)
                               : "/tmp/inkpeek-bench-sparse-" + std::to_string(gibibytes) + "g.txt";
  if (std::filesystem::exists(path)) return path;
  inkpeek::bench::Words words;
  std::string head;
  std::string tail = "\r\n";  // ends the NULs of the hole, which read as 4,096-byte pieces
  for (std::uint32_t number = 0; number < kSparseTextLines; ++number) {
    head += inkpeek::bench::RealisticLine(words, number) + "\r\n";
    tail += inkpeek::bench::RealisticLine(words, number) + "\r\n";
  }
  const std::string partial = path + ".partial";
  std::ofstream(partial, std::ios::binary) << head;
  std::filesystem::resize_file(partial, (gibibytes << 30) - tail.size());
  std::ofstream(partial, std::ios::binary | std::ios::app) << tail;
  std::filesystem::rename(partial, path);
  return path;
}

void BM_NextLine(benchmark::State& state) {
  const std::string path = inkpeek::bench::BenchTextFile();
  PosixDos dos(std::nullopt);
  Allocator memory;
  document::ViewedFile file(dos, memory);
  std::uint64_t bytes = 0;
  std::uint64_t lines = 0;
  for (auto _ : state) {
    const auto handle = file.OpenFile(path, Access::kRead);
    if (!handle) {
      state.SkipWithError("cannot open the benchmark file");
      return;
    }
    FileOffset end = 0;
    while (const auto line = file.NextLine()) {
      benchmark::DoNotOptimize(line->Text);
      end = line->Next;
      ++lines;
    }
    file.CloseFile();
    bytes += end.Value();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NextLine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildPageIndex(benchmark::State& state) {
  const std::string path = inkpeek::bench::BenchTextFile();
  PosixDos dos(std::nullopt);
  Allocator memory;
  document::ViewedFile file(dos, memory);
  const inkpeek::Layout layout;
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    const auto handle = file.OpenFile(path, Access::kRead);
    if (!handle) {
      state.SkipWithError("cannot open the benchmark file");
      return;
    }
    document::PageIndex index(file, layout, memory);
    if (!index.AllocateIndexBlock()) {
      state.SkipWithError("no memory for the index");
      return;
    }
    index.BuildPageIndex();
    file.CloseFile();
    bytes += index.RunningOffset.Value();
    benchmark::DoNotOptimize(index.LineCount);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_BuildPageIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

// The real file services, counting what is read (and offering no mapped windows).
class CountingDos final : public inkpeek::platform::FileServices {
 public:
  explicit CountingDos(FileServices& files) : files_(files) {}

  std::uint64_t BytesRead() const { return bytesRead_; }

  DosResult<DosHandle> Open(const std::string& path, Access access) override {
    return files_.Open(path, access);
  }
  DosResult<bool> Close(DosHandle handle) override { return files_.Close(handle); }
  DosResult<std::size_t> Read(DosHandle handle, std::span<std::uint8_t> into) override {
    const auto got = files_.Read(handle, into);
    if (got) bytesRead_ += got.Value();
    return got;
  }
  DosResult<std::size_t> Write(DosHandle handle, std::span<const std::uint8_t> bytes) override {
    return files_.Write(handle, bytes);
  }
  DosResult<FileOffset> Seek(DosHandle handle, SeekFrom from, std::int64_t offset) override {
    return files_.Seek(handle, from, offset);
  }

 private:
  FileServices& files_;
  std::uint64_t bytesRead_ = 0;
};

// The BIOS key word of a grey cursor key, as an enhanced keyboard gives it.
std::uint16_t GreyKey(KeyCode code) {
  return static_cast<std::uint16_t>(key::ScanCodeOf(code) << 8 | 0xE0);
}

// The keyboard of a viewer inside a benchmark: the `lead` keys bring the view
// where it is measured, untimed; then each iteration is one key of `cycle`, in
// turn, from the moment the viewer asks for it to the moment it asks for the
// next. When the benchmark has run enough, the keyboard closes and the viewer
// ends.
class BenchmarkKeys final : public inkpeek::platform::KeySource {
 public:
  BenchmarkKeys(benchmark::State& state, const CountingDos& dos, std::vector<KeyCode> lead,
                std::vector<KeyCode> cycle)
      : state_(state), dos_(dos), lead_(std::move(lead)), cycle_(std::move(cycle)) {}

  void WaitForKeys(inkpeek::platform::BiosKeyboard& keyboard) override {
    if (led_ < lead_.size()) {
      keyboard.Press(GreyKey(lead_[led_++]));
      return;
    }
    if (pressed_ == 0) readBefore_ = dos_.BytesRead();
    if (!state_.KeepRunning()) {
      state_.counters["file_bytes_read_per_key"] =
          static_cast<double>(dos_.BytesRead() - readBefore_) / static_cast<double>(pressed_);
      throw inkpeek::platform::KeyboardClosed();
    }
    keyboard.Press(GreyKey(cycle_[pressed_++ % cycle_.size()]));
  }
  void PollKeys(inkpeek::platform::BiosKeyboard&) override {}

 private:
  benchmark::State& state_;
  const CountingDos& dos_;
  std::vector<KeyCode> lead_;
  std::vector<KeyCode> cycle_;
  std::size_t led_ = 0;
  std::uint64_t pressed_ = 0;
  std::uint64_t readBefore_ = 0;
};

// A whole viewer on the stand-in platform, started on `path` (its page index
// built before any timing) and driven by the keys.
void RunViewer(benchmark::State& state, const std::string& path, std::vector<KeyCode> lead,
               std::vector<KeyCode> cycle, bool hues = true) {
  if (!std::filesystem::is_regular_file(path)) {
    state.SkipWithError("the benchmark file is missing");
    return;
  }
  PosixDos posix(path, "/nonexistent/inkpeek");
  CountingDos dos(posix);
  Allocator memory;
  inkpeek::platform::Bios bios;
  BenchmarkKeys keys(state, dos, std::move(lead), std::move(cycle));
  bios.Keyboard.Attach(&keys);
  inkpeek::SettingsBlock settings;
  settings.HueMode = hues ? 1 : 0;
  inkpeek::shell::Viewer viewer({{dos, posix.Printer(), posix, posix}, memory, bios}, settings);
  viewer.Run();
}

enum class Where { kTop, kNearTheEnd };

// PgDn and PgUp in turn redraw the whole page each time, with the top line
// last in its page: the most lines a page can cost. `hues` on or off shows
// what colouring adds to paging.
void BM_DrawPage(benchmark::State& state, Where where, bool hues) {
  std::vector<KeyCode> lead;
  if (where == Where::kNearTheEnd) lead = NearTheEnd();
  lead.insert(lead.end(), 22, key::kDown);
  const std::vector<KeyCode> cycle = where == Where::kTop
                                         ? std::vector<KeyCode>{key::kPageDown, key::kPageUp}
                                         : std::vector<KeyCode>{key::kPageUp, key::kPageDown};
  RunViewer(state, inkpeek::bench::BenchTextFile(), lead, cycle, hues);
}
BENCHMARK_CAPTURE(BM_DrawPage, top, Where::kTop, true)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawPage, near_the_end, Where::kNearTheEnd, true)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawPage, top_without_hues, Where::kTop, false)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

enum class Encoding { kCodePage437, kUtf8Converted, kUtf8WithWideCharacters, kUtf8Chinese };

// A document of box-drawing rules, shades, accents and words, as code-page-437
// bytes or converted to UTF-8 (as `iconv -f CP437 -t UTF-8` converts it),
// optionally with wide characters the code page lacks on every line; or rows
// of Chinese, nothing but wide characters.
std::string DocumentFile(Encoding encoding) {
  const std::string path =
      "/tmp/inkpeek-bench-document-" + std::to_string(static_cast<int>(encoding)) + ".txt";
  if (std::filesystem::exists(path)) return path;
  inkpeek::bench::Words words;
  std::string text;
  for (std::uint32_t number = 0; number < kSparseTextLines; ++number) {
    if (encoding == Encoding::kUtf8Chinese) {
      // Rows full of wide characters, a different one in every column pair.
      for (std::uint32_t i = 0; i < 38; ++i) {
        text += inkpeek::platform::Utf8(0x4E00 + (number * 38 + i) % 0x5000);
      }
      text += "\r\n";
      continue;
    }
    const std::string line =
        "\xB3 caf\x82 \xC4\xC4\xC4\xC4 \xB1\xB1 " + inkpeek::bench::RealisticLine(words, number);
    if (encoding == Encoding::kCodePage437) {
      text += line;
    } else {
      for (const char byte : line) {
        text += inkpeek::platform::Utf8OfCodePageByte(static_cast<std::uint8_t>(byte));
      }
    }
    if (encoding == Encoding::kUtf8WithWideCharacters) {
      text += " \xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xF0\x9F\x98\x80";  // 漢字か😀
    }
    text += "\r\n";
  }
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// PgDn and PgUp in turn over the document in each encoding: a page of UTF-8
// text beside the same page as code-page bytes.
void BM_DrawDocumentPage(benchmark::State& state, Encoding encoding) {
  const std::vector<KeyCode> lead(22, key::kDown);
  RunViewer(state, DocumentFile(encoding), lead, {key::kPageDown, key::kPageUp});
}
BENCHMARK_CAPTURE(BM_DrawDocumentPage, code_page_437, Encoding::kCodePage437)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawDocumentPage, utf8_converted, Encoding::kUtf8Converted)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawDocumentPage, utf8_with_wide_characters, Encoding::kUtf8WithWideCharacters)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawDocumentPage, utf8_chinese, Encoding::kUtf8Chinese)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

// Down and Up in turn: each scrolls the text area and draws the one row that
// comes into view.
void BM_LineMoves(benchmark::State& state, Where where) {
  std::vector<KeyCode> lead;
  if (where == Where::kNearTheEnd) lead = NearTheEnd();
  RunViewer(state, SparseFile(), lead, {key::kDown, key::kUp});
}
BENCHMARK_CAPTURE(BM_LineMoves, top, Where::kTop)
    ->Iterations(200000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LineMoves, near_the_end, Where::kNearTheEnd)
    ->Iterations(200000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
