// What a command costs in reading, wherever the view stands and however large
// the file: drawing a page reads the lines above the top line in its page and
// the lines shown, a one-line move at most a page of lines, and once the file
// is open nothing but a search asks for memory, so no file text is held beyond
// the line buffer and the search window.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/layout.h"
#include "commands/find_state.h"
#include "commands/navigation.h"
#include "commands/printing.h"
#include "commands/text_area_redraw.h"
#include "console/bars.h"
#include "console/page_renderer.h"
#include "console/screen.h"
#include "document/page_index.h"
#include "document/view.h"
#include "document/viewed_file.h"
#include "hue/shipped_rules.h"
#include "platform/bios.h"
#include "search/search_file.h"
#include "support/viewer_session.h"
#include "support/virtual_file_dos.h"

namespace inkpeek::testing {
namespace {

constexpr FileOffset kTenGigabytes = 10'000'000'000;
constexpr std::uint32_t kRows = 23;
constexpr std::uint32_t kMostForAPage = 2 * kRows - 1;
constexpr std::uint32_t kMostForALine = kRows;

// A viewed file the size of `size`: numbered lines at its start and its end,
// NULs between them (which the reader hands out as 4,096-byte pieces).
VirtualFileDos FileOf(FileOffset size) {
  VirtualFileDos dos("big.txt", 0);
  dos.Put(0, NumberedLines(200, "head "));
  if (size > 0) dos.Put(size, "\r\n" + NumberedLines(200, "tail "));
  return dos;
}

using Command = commands::Redraw (*)(commands::Navigation&);

// The document layer and the renderer of a viewer, so that the lines each
// command reads can be counted.
class Reader {
 public:
  explicit Reader(VirtualFileDos& dos)
      : file_(dos, memory_), printing_(file_, index_, view_, bars_, keys_, find_, memory_, dos) {
    const auto handle = file_.OpenFile("big.txt", platform::Access::kRead);
    EXPECT_TRUE(handle.Ok());
    EXPECT_TRUE(index_.AllocateIndexBlock());
    index_.BuildPageIndex();
    renderer_.DrawPage();
  }

  // The lines `command` reads, with the drawing of what it changed.
  std::uint64_t LinesFor(Command command) {
    const std::uint64_t before = file_.LinesRead();
    commands::DrawTextArea(command(navigation_), renderer_);
    return file_.LinesRead() - before;
  }

  const document::ViewPosition& Position() const { return view_.Position; }
  const document::PageIndex& Index() const { return index_; }

 private:
  platform::Allocator memory_;
  platform::Bios bios_;
  Layout layout_;
  document::View view_;
  SettingsBlock settings_;
  console::Screen screen_{bios_.Adapter, settings_, layout_};
  document::ViewedFile file_;
  document::PageIndex index_{file_, layout_, memory_};
  hue::HueRuleTable rules_ = hue::ShippedHueRules();
  console::PageRenderer renderer_{screen_, index_, file_, settings_, layout_, view_, rules_};
  console::Bars bars_{screen_, settings_, layout_};
  commands::FindState find_{memory_};
  console::KeyInput keys_{bios_};
  commands::Printing printing_;
  commands::Navigation navigation_{view_, index_, layout_, printing_, 1};
};

namespace command {
constexpr Command kDown = [](commands::Navigation& n) { return n.LineDown(); };
constexpr Command kUp = [](commands::Navigation& n) { return n.LineUp(); };
constexpr Command kPageDown = [](commands::Navigation& n) { return n.PageDown(); };
constexpr Command kPageUp = [](commands::Navigation& n) { return n.PageUp(); };
constexpr Command kEnd = [](commands::Navigation& n) { return n.GoEnd(); };
constexpr Command kHome = [](commands::Navigation& n) { return n.GoHome(); };
constexpr Command kDraw = [](commands::Navigation&) { return commands::Redraw::kPage; };
}  // namespace command

TEST(ReadCost, DrawingAPageReadsTheLinesAboveInItsPageAndTheLinesShown) {
  VirtualFileDos dos = FileOf(0);
  Reader reader(dos);
  // Every place in a page: the deepest one costs the most.
  for (std::uint32_t inPage = 0; inPage < kRows; ++inPage) {
    EXPECT_EQ(reader.LinesFor(command::kDraw), inPage + kRows)
        << "line " << inPage << " of its page";
    reader.LinesFor(command::kDown);
  }
  EXPECT_EQ(document::LineInPage(reader.Position(), kRows), 0u);
  for (Command move : {command::kPageDown, command::kPageUp, command::kEnd, command::kHome})
    EXPECT_LE(reader.LinesFor(move), kMostForAPage);
}

TEST(ReadCost, OneLineMovesReadAtMostAPage) {
  VirtualFileDos dos = FileOf(0);
  Reader reader(dos);
  for (int i = 0; i < 3 * static_cast<int>(kRows); ++i) {
    EXPECT_LE(reader.LinesFor(command::kDown), kMostForALine) << "Down to line " << i + 1;
  }
  for (int i = 0; i < 3 * static_cast<int>(kRows); ++i) {
    EXPECT_LE(reader.LinesFor(command::kUp), kMostForALine)
        << "Up from line " << reader.Position().TopLine;
  }
  EXPECT_EQ(reader.Position().TopLine, 0u);
}

TEST(ReadCost, MovesCostTheSameAtTheTopAndTheEndOfATenGigabyteFile) {
  VirtualFileDos dos = FileOf(kTenGigabytes);
  Reader reader(dos);
  ASSERT_GT(reader.Index().RunningOffset, kTenGigabytes);
  struct Cost {
    std::uint64_t Lines;
    std::size_t Reads;
    bool operator==(const Cost&) const = default;
  };
  const auto costOf = [&](Command command) {
    const std::size_t readsBefore = dos.Reads();
    const std::uint64_t bytesBefore = dos.BytesRead();
    const std::uint64_t lines = reader.LinesFor(command);
    // One buffer at most; near the end the file may leave it part empty.
    EXPECT_LE(dos.BytesRead() - bytesBefore, 64u * 1024);
    return Cost{lines, dos.Reads() - readsBefore};
  };
  // Each from the first line of a page: at the top, and three pages above the
  // end.
  const Cost topDown = costOf(command::kDown);
  const Cost topUp = costOf(command::kUp);
  const Cost topPage = costOf(command::kPageDown);
  reader.LinesFor(command::kEnd);
  reader.LinesFor(command::kPageUp);
  reader.LinesFor(command::kPageUp);
  reader.LinesFor(command::kPageUp);
  const Cost endDown = costOf(command::kDown);
  const Cost endUp = costOf(command::kUp);
  const Cost endPage = costOf(command::kPageDown);
  EXPECT_EQ(topDown, endDown);
  EXPECT_EQ(topUp, endUp);
  EXPECT_EQ(topPage, endPage);
}

// The sizes of the memory blocks asked for while the viewer runs.
class MemoryRequests {
 public:
  std::function<bool(std::size_t)> Recorder() {
    return [this](std::size_t bytes) {
      const std::lock_guard<std::mutex> lock(mutex_);
      sizes_.push_back(bytes);
      return false;
    };
  }
  std::vector<std::size_t> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(sizes_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::size_t> sizes_;
};

TEST(ReadCost, OnlyASearchAsksForMemoryOnceTheFileIsOpen) {
  using namespace console::key;
  // Offsets, not text: the page index starts with one chunk of pages, the find
  // history with room for 1,024 hits.
  constexpr std::size_t kOffsetBlock = 1024 * sizeof(FileOffset);
  constexpr std::size_t kLineBuffer = 64 * 1024;
  const auto sorted = [](std::vector<std::size_t> sizes) {
    std::sort(sizes.begin(), sizes.end());
    return sizes;
  };
  MemoryRequests requests;
  SessionOptions options = WithText(NumberedLines(5000));
  options.RefuseMemory = requests.Recorder();
  ViewerSession session(options);
  EXPECT_EQ(sorted(requests.Take()),
            (std::vector<std::size_t>{document::PageOffsets::kChunkBytes, kLineBuffer}));

  session.Press({kDown, kDown, kPageDown, kEnd, kUp, kPageUp, kHome, kRight, kLeft, 'h', 'h'});
  EXPECT_EQ(requests.Take(), std::vector<std::size_t>{});

  session.Press('f');
  session.Type("line 4999\r");
  EXPECT_EQ(session.Text(7), " Line 4999");
  EXPECT_EQ(sorted(requests.Take()),
            (std::vector<std::size_t>{kOffsetBlock, search::kWorkAreaSize}));
  session.Press({kHome, 'n'});
  EXPECT_EQ(requests.Take(), std::vector<std::size_t>{search::kWorkAreaSize});
}

}  // namespace
}  // namespace inkpeek::testing
