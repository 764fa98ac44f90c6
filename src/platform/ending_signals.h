#pragma once
// The one handler of every signal whose default action ends the process,
// but SIGINT, SIGTERM and SIGHUP, which the terminal answers itself. Having
// one handler, installed once, means no two handlers can ever take each other
// for "the one before" and hand a signal back and forth for ever.
//
// The handler, in this order:
// - a SIGBUS that a fault on this thread raised while a mapped window of a file is
//   scanned here goes back to that scan (see file_window.h);
// - a SIGXFSZ or SIGPIPE that the program's own write raised is passed over,
//   so that the write fails with EFBIG or EPIPE like any failed write;
// - anything else runs the last words once (the terminal puts itself back)
//   and ends the process by that very signal: a fault with the action it had
//   before the handler came (the default, or a sanitizer's, which reports
//   it), any other signal with the default action.
//
// Signals ignored when the handler is installed stay ignored (nohup, a shell
// that starts jobs with some signals ignored).

#include <setjmp.h>

namespace inkpeek::platform {

// Installs the handler for every signal above; later calls do nothing more.
// The terminal calls it: those signals end the program with the terminal put back.
void GuardEndingSignals();

// Installs it only for what the program's own file work raises: SIGBUS (a
// file that shrank under a mapped window) and SIGXFSZ and SIGPIPE (its own writes).
// Work done without the terminal (a test, a fuzzer) leaves every other signal
// to whoever handles it.
void GuardOwnWorkSignals();

// Async-signal-safe work for the handler to do before the process ends.
using LastWords = void (*)(const void* context);

// Sets what the handler runs once before the process ends, or exit() ends it
// while they are set; nullptr clears it.
void SetLastWords(LastWords words, const void* context);

// While set on a thread, a SIGBUS fault on that thread jumps to `escape`
// (with the value 1); nullptr clears it.
void SetBusFaultEscape(sigjmp_buf* escape);

}  // namespace inkpeek::platform
