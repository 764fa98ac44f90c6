#include "document/page_index.h"

#include <algorithm>
#include <vector>

namespace inkpeek::document {
namespace {
// How many lines pass between two progress reports.
constexpr LineNumber kProgressInterval = 1 << 10;
// Short pages are passed many at a time, so that each mapped window of the file goes
// far; long ones fewer, so that progress is still reported often (and a key
// that gives the reading up is seen).
constexpr std::size_t kFewestPagesAPass = 256;
constexpr std::size_t kMostPagesAPass = 32768;
constexpr std::uint64_t kBytesAPass = 32 << 20;

std::size_t PagesForNextPass(FileOffset bytes, std::size_t pages) {
  const std::uint64_t pageBytes =
      std::max<std::uint64_t>(1, bytes.Value() / std::max<std::size_t>(1, pages));
  return static_cast<std::size_t>(
      std::clamp<std::uint64_t>(kBytesAPass / pageBytes, kFewestPagesAPass, kMostPagesAPass));
}

}  // namespace

void PageIndex::Reset() {
  LineCount = 0;
  LastPage = 0;
  RunningOffset = 0;
  StoppedEarly = false;
  entries_.Clear();
}

void PageIndex::BuildPageIndex(const std::function<void(FileOffset)>& progress) {
  entries_.Clear();
  entries_.Push(RunningOffset);
  LineNumber nextReport = LineCount + kProgressInterval;
  // The lines are passed over, not handed out, many pages at a time. Each full
  // page is taken to have a next one, which is given up again if the file ends
  // there.
  std::vector<FileOffset> pageEnds(kMostPagesAPass);
  std::size_t pagesAPass = kFewestPagesAPass;
  bool emptyPageEntered = false;
  for (;;) {
    const FileOffset from = RunningOffset;
    const PassResult passed =
        file_.PassLineGroups(layout_.RowsPerPage, std::span(pageEnds).first(pagesAPass));
    for (std::size_t i = 0; i < passed.Groups; ++i) {
      LineCount += layout_.RowsPerPage;
      RunningOffset = pageEnds[i];
      // Memory refused even with the passes' own given back: the file is
      // indexed as far as it could be.
      if (!entries_.Push(RunningOffset) &&
          !(file_.PassWithLessMemory() && entries_.Push(RunningOffset))) {
        StoppedEarly = true;
        return;
      }
      ++LastPage;
    }
    LineCount += passed.Lines;
    if (passed.Lines > 0) RunningOffset = passed.Next;
    if (passed.Groups > 0 || passed.Lines > 0) emptyPageEntered = passed.Lines == 0;
    if (progress && LineCount >= nextReport) {
      progress(RunningOffset);
      nextReport = LineCount + kProgressInterval;
    }
    if (passed.Groups < pagesAPass) break;
    pagesAPass = PagesForNextPass(RunningOffset - from, passed.Groups);
  }
  if (emptyPageEntered) {
    entries_.Pop();
    --LastPage;
  }
}

void PageIndex::SeekLine(LineNumber wanted) {
  if (entries_.Size() == 0) {
    file_.SeekTo(RunningOffset);
    return;
  }
  const PageNumber known =
      std::min<PageNumber>(PageOf(wanted, layout_.RowsPerPage), entries_.Size() - 1);
  file_.SeekTo(Entry(known));
  for (LineNumber line = FirstLineOf(known, layout_.RowsPerPage); line < wanted; ++line) {
    const auto read = file_.NextLine();
    if (!read) break;
    NoteLineStart(line, read->Start);
  }
}

bool PageIndex::HasLine(LineNumber line) {
  if (line < LineCount) return true;
  SeekLine(line);
  return file_.NextLine().has_value();
}

void PageIndex::NoteLineStart(LineNumber line, FileOffset start) {
  const std::uint32_t rows = layout_.RowsPerPage;
  if (LineInPageOf(line, rows) != 0 || PageOf(line, rows) != entries_.Size() ||
      entries_.Size() == 0)
    return;
  if (start <= entries_.Back()) return;  // the file changed under the pages known
  entries_.Push(start);  // memory refused: the page is reached by reading, as before
}

LineNumber PageIndex::PageStartBefore(FileOffset offset) const {
  return FirstLineOf(entries_.LastAtOrBefore(offset, entries_.Size()), layout_.RowsPerPage);
}

}  // namespace inkpeek::document
