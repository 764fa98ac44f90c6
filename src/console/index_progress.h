#pragma once
// Building the page index of a large file takes a while: once it has taken
// longer than a quarter of a second, the bottom row tells how far it has got,
// a few times a second. A small file shows nothing. At start-up the user can
// give up on the read while the message shows: Q, Esc or Ctrl+C end the
// program there.

#include <cstdint>
#include <exception>

#include "console/bars.h"
#include "console/key_input.h"
#include "console/progress_throttle.h"
#include "document/page_index.h"
#include "document/view_position.h"
#include "document/viewed_file.h"
#include "platform/timer.h"

namespace inkpeek::console {

// The user gave up on the start-up read: the program goes to its exit
// sequence.
class StartUpAbandoned : public std::exception {
 public:
  const char* what() const noexcept override { return "start-up abandoned"; }
};

class IndexProgress {
 public:
  // `abandonable`: a quit key typed while the message shows ends the read by
  // throwing StartUpAbandoned.
  IndexProgress(Bars& bars, console::KeyInput& keys, const platform::Timer& timer,
                FileOffset fileSize, bool abandonable = false)
      : bars_(bars),
        keys_(keys),
        timer_(timer),
        fileSize_(fileSize),
        throttle_(timer.Milliseconds()),
        abandonable_(abandonable) {}

  void Report(FileOffset reached);
  // Whether the waiting key gives up the read (a termination signal gives Esc).
  bool QuitKeyWaiting();
  bool Shown() const { return throttle_.Shown(); }

 private:
  Bars& bars_;
  console::KeyInput& keys_;
  const platform::Timer& timer_;
  FileOffset fileSize_;
  ProgressThrottle throttle_;
  bool abandonable_;
};

// Builds the index of the viewed file, which stands at its start, showing the
// progress of a long build.
void BuildPageIndexShowingProgress(document::PageIndex& index, document::ViewedFile& file,
                                   Bars& bars, console::KeyInput& keys,
                                   const platform::Timer& timer, bool abandonable = false);

// Says once, waiting for a key, that the memory for the whole index was
// refused and where the file shown ends; nothing when the index is whole.
void ReportIndexStoppedEarly(const document::PageIndex& index, Bars& bars, console::KeyInput& keys);

}  // namespace inkpeek::console
