#pragma once
// Building the page index of a large file takes a while: once it has taken
// longer than a quarter of a second, the bottom row tells how far it has got,
// a few times a second. A small file shows nothing. At start-up the user can
// give up on the read while the message shows: Q, Esc or Ctrl+C end the
// program there.

#include <cstdint>
#include <exception>

#include "console/key_input.h"
#include "document/page_index.h"
#include "document/view_position.h"
#include "document/viewed_file.h"
#include "platform/timer.h"
#include "shell/bars.h"

namespace inkpeek::shell {

// The user gave up on the start-up read: the program goes to its exit
// sequence.
class StartUpAbandoned : public std::exception {
 public:
  const char* what() const noexcept override { return "start-up abandoned"; }
};

class IndexProgress {
 public:
  static constexpr std::uint64_t kQuietMs = 250;
  static constexpr std::uint64_t kRefreshMs = 200;

  // `abandonable`: a quit key typed while the message shows ends the read by
  // throwing StartUpAbandoned.
  IndexProgress(Bars& bars, console::KeyInput& keys, const platform::Timer& timer,
                FileOffset fileSize, bool abandonable = false)
      : bars_(bars),
        keys_(keys),
        timer_(timer),
        fileSize_(fileSize),
        started_(timer.milliseconds()),
        abandonable_(abandonable) {}

  void Report(FileOffset reached);
  // Whether the waiting key gives up the read (a termination signal gives Esc).
  bool QuitKeyWaiting();
  bool Shown() const { return shown_; }

 private:
  Bars& bars_;
  console::KeyInput& keys_;
  const platform::Timer& timer_;
  FileOffset fileSize_;
  std::uint64_t started_;
  std::uint64_t lastShown_ = 0;
  bool shown_ = false;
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

}  // namespace inkpeek::shell
