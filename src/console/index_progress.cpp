/*
 * Reports the page-index build on the bottom row at the pace the throttle allows, and afterwards
 * reports an index that was cut short. BuildPageIndexShowingProgress rewinds the file and hands
 * Report to BuildPageIndex as its progress callback. When the read is abandonable, Report can
 * throw StartUpAbandoned out of that build.
 */
#include "console/index_progress.h"

#include <algorithm>
#include <string>

#include "console/messages.h"

namespace inkpeek::console {

void IndexProgress::Report(FileOffset reached) {
  if (!throttle_.Due(timer_.Milliseconds())) return;
  const std::uint64_t size = fileSize_.Value();
  // Clamping to the size keeps the part at most the whole.
  const std::uint64_t part = std::min(reached, fileSize_).Value();
  // An empty file shows 100; a size too large to multiply by 100 is divided first instead.
  const std::uint64_t percent = size == 0                 ? 100
                                : size > UINT64_MAX / 100 ? part / (size / 100)
                                                          : part * 100 / size;
  bars_.ShowMessageNow(std::string(message::kReadingFile) + FormatNumber(percent, 3) + "%");
  if (abandonable_ && QuitKeyWaiting()) throw StartUpAbandoned();
}

bool IndexProgress::QuitKeyWaiting() {
  return key::IsStopKey(keys_.PeekKey());
}

void BuildPageIndexShowingProgress(document::PageIndex& index, document::ViewedFile& file,
                                   Bars& bars, console::KeyInput& keys,
                                   const platform::Timer& timer, bool abandonable) {
  const std::optional<FileOffset> size = file.Size();
  file.SeekTo(0);
  // An unknown size becomes 0, so each report then shows 100%.
  IndexProgress progress(bars, keys, timer, size.value_or(0), abandonable);
  index.BuildPageIndex([&progress](FileOffset reached) { progress.Report(reached); });
}

void ReportIndexStoppedEarly(const document::PageIndex& index, Bars& bars,
                             console::KeyInput& keys) {
  if (!index.StoppedEarly) return;
  ShowUntilKey(bars, keys,
               std::string(message::kIndexStoppedEarly) + std::to_string(index.LineCount.Value()));
}

}  // namespace inkpeek::console
