/*
 * Reports how far the page-index build has read the file, as a percentage on the bottom row.
 * BuildPageIndexShowingProgress takes the file size from a seek to the end, rewinds to the start,
 * and hands Report to the index build as its progress callback.
 */
#include "shell/index_progress.h"

#include <algorithm>
#include <string>

namespace inkpeek::shell {

void IndexProgress::Report(FileOffset reached) {
  const std::uint64_t now = timer_.milliseconds();
  // Stays silent for the first kQuietMs, then shows at most once every kRefreshMs.
  if (now - started_ < kQuietMs || (shown_ && now - lastShown_ < kRefreshMs)) return;
  const FileOffset part = std::min(reached, fileSize_);
  // Where size * 100 could overflow, this divides by size / 100 instead; an empty file shows 100.
  const FileOffset percent = fileSize_ == 0                 ? 100
                             : fileSize_ > UINT64_MAX / 100 ? part / (fileSize_ / 100)
                                                            : part * 100 / fileSize_;
  bars_.ShowMessage(std::string(message::kReadingFile) + FormatNumber(percent, 3) + "%");
  // Asking for a key lets the terminal show the screen as it is now.
  keys_.KeyAvailable();
  lastShown_ = now;
  shown_ = true;
}

void BuildPageIndexShowingProgress(document::PageIndex& index, document::ViewedFile& file,
                                   Bars& bars, console::KeyInput& keys,
                                   const platform::Timer& timer) {
  const auto end = file.Files().Dos().seek(file.Handle, platform::SeekFrom::kEnd, 0);
  file.SeekTo(0);
  IndexProgress progress(bars, keys, timer, end ? end.value() : 0);
  index.BuildPageIndex([&progress](FileOffset reached) { progress.Report(reached); });
}

void ReportIndexStoppedEarly(const document::PageIndex& index, Bars& bars,
                             console::KeyInput& keys) {
  if (!index.StoppedEarly) return;
  ShowUntilKey(bars, keys,
               std::string(message::kIndexStoppedEarly) + std::to_string(index.LineCount));
}

}  // namespace inkpeek::shell
