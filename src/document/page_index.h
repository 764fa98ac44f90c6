#pragma once
// The page index: the file offset of the first line of every page of
// RowsPerPage lines. Any top line is reached with one seek and at most
// RowsPerPage - 1 line reads; the text itself is never held in memory.

#include <functional>

#include "base/layout.h"
#include "document/page_offsets.h"
#include "document/view_position.h"
#include "document/viewed_file.h"

namespace inkpeek::document {

class PageIndex {
 public:
  PageIndex(ViewedFile& file, const Layout& layout, platform::Allocator& memory)
      : file_(file), layout_(layout), entries_(memory) {}

  // False when the memory for the index is refused. The index grows from
  // there as the file needs.
  bool AllocateIndexBlock() { return entries_.ReserveFirstChunk(); }

  // Reads the file from its current position (the start) to its end. Offsets
  // are those of the bytes the line reader consumed, whatever the line ends.
  // `progress` is told the offset reached now and then.
  void BuildPageIndex(const std::function<void(FileOffset)>& progress = {});
  // Forgets the index before a rebuild.
  void Reset();

  // Positions the file so that the next NextLine gives the line TopLine. A
  // page past the end of the index (the file has grown since it was built) is
  // reached by reading on from the last page known.
  void SeekTopLine(const ViewPosition& view) { SeekLine(view.TopLine); }
  void SeekLine(LineNumber line);
  // Whether the file has the line `line`, past the index too.
  bool HasLine(LineNumber line);
  // Remembers where a page past the end of the index starts, when the line
  // `line`, read at `start`, opens the next page not yet known: later seeks
  // there are then as quick as within the index. End and PgDn still stop at
  // LastPage.
  void NoteLineStart(LineNumber line, FileOffset start);
  // The first line of the last known page starting at or before `offset`.
  LineNumber PageStartBefore(FileOffset offset) const;
  FileOffset Entry(PageNumber page) const { return entries_[page.Value()]; }
  std::size_t Entries() const { return entries_.Size(); }

  LineNumber LineCount = 0;
  PageNumber LastPage = 0;
  FileOffset RunningOffset = 0;
  // The memory for a larger index was refused: the index ends at LineCount,
  // before the end of the file.
  bool StoppedEarly = false;

 private:
  ViewedFile& file_;
  const Layout& layout_;
  PageOffsets entries_;
};

}  // namespace inkpeek::document
