#pragma once
// The page index built again from the file's start for the current page size,
// showing the progress of a long build: after R, and when the terminal's
// height changes.

#include "commands/find_state.h"
#include "console/bars.h"
#include "console/key_input.h"
#include "document/page_index.h"
#include "document/viewed_file.h"
#include "platform/timer.h"

namespace inkpeek::commands {

class IndexRebuild {
 public:
  IndexRebuild(document::PageIndex& index, document::ViewedFile& file, FindState& find,
               console::Bars& bars, console::KeyInput& keys, const platform::Timer& timer)
      : index_(index), file_(file), find_(find), bars_(bars), keys_(keys), timer_(timer) {}

  // The rebuild rewinds the file, so a following N searches from the top.
  void Rebuild();

 private:
  document::PageIndex& index_;
  document::ViewedFile& file_;
  FindState& find_;
  console::Bars& bars_;
  console::KeyInput& keys_;
  const platform::Timer& timer_;
};

}  // namespace inkpeek::commands
