#include "document/page_index.h"

#include <algorithm>

namespace inkpeek::document {
namespace {
// How many lines pass between two progress reports.
constexpr LineNumber kProgressInterval = 1 << 10;
}  // namespace

void PageIndex::Reset() {
  LineCount = 0;
  LastPage = 0;
  RunningOffset = 0;
  entries_.Clear();
}

void PageIndex::BuildPageIndex(const std::function<void(FileOffset)>& progress) {
  entries_.Clear();
  entries_.Push(RunningOffset);
  std::uint32_t linesInPage = 0;
  while (const auto line = file_.NextLine()) {
    ++LineCount;
    if (++linesInPage > layout_.RowsPerPage) {
      // Memory refused: the file is indexed as far as it could be.
      if (!entries_.Push(line->start)) {
        --LineCount;
        break;
      }
      ++LastPage;
      linesInPage = 1;
    }
    RunningOffset = line->next;
    if (progress && LineCount % kProgressInterval == 0) progress(RunningOffset);
  }
}

void PageIndex::ComputeTopLine(ViewPosition& view) const {
  view.TopLine = view.Page * layout_.RowsPerPage + view.LineInPage;
}

void PageIndex::SeekTopLine(const ViewPosition& view) {
  file_.SeekTo(view.Page < entries_.Size() ? entries_[view.Page] : RunningOffset);
  for (std::uint32_t i = 0; i < view.LineInPage; ++i) {
    if (!file_.NextLine()) break;
  }
}

void PageIndex::FindPageOfOffset(FileOffset offset, ViewPosition& view) const {
  std::size_t low = 0;
  std::size_t high = std::min<std::size_t>(entries_.Size(), LastPage + 1);
  // Entries rise strictly: find the last one at or before `offset`.
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    if (entries_[middle] <= offset) {
      low = middle;
    } else {
      high = middle;
    }
  }
  view.Page = low;
  view.LineInPage = 0;
}

}  // namespace inkpeek::document
