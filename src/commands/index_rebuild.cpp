/*
 * Resets the page index and rewinds the file and the find position, then builds the index again
 * while showing progress.
 */
#include "commands/index_rebuild.h"

#include "console/index_progress.h"

namespace inkpeek::commands {

void IndexRebuild::Rebuild() {
  index_.Reset();
  SeekFileStart(file_, find_);
  console::BuildPageIndexShowingProgress(index_, file_, bars_, keys_, timer_);
}

}  // namespace inkpeek::commands
