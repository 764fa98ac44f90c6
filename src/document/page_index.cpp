#include "document/page_index.h"

#include <algorithm>
#include <vector>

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
  LineNumber nextReport = LineCount + kProgressInterval;
  // The lines are passed over, not handed out, many pages at a time. Each full
  // page is taken to have a next one, which is given up again if the file ends
  // there.
  std::vector<FileOffset> pageEnds(8192);
  bool emptyPageEntered = false;
  for (;;) {
    const PassResult passed = file_.PassLineGroups(layout_.RowsPerPage, pageEnds);
    for (std::size_t i = 0; i < passed.groups; ++i) {
      LineCount += layout_.RowsPerPage;
      RunningOffset = pageEnds[i];
      // Memory refused: the file is indexed as far as it could be.
      if (!entries_.Push(RunningOffset)) return;
      ++LastPage;
    }
    LineCount += passed.lines;
    if (passed.lines > 0) RunningOffset = passed.next;
    if (passed.groups > 0 || passed.lines > 0) emptyPageEntered = passed.lines == 0;
    if (progress && LineCount >= nextReport) {
      progress(RunningOffset);
      nextReport = LineCount + kProgressInterval;
    }
    if (passed.groups < pageEnds.size()) break;
  }
  if (emptyPageEntered) {
    entries_.Pop();
    --LastPage;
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
  view.Page = entries_.LastAtOrBefore(offset, std::min<std::size_t>(entries_.Size(), LastPage + 1));
  view.LineInPage = 0;
}

}  // namespace inkpeek::document
