#pragma once
// A piece of work offered to another processor. A thread of its own takes it
// when it starts, kept off the processor the caller runs on, since the
// scheduler would otherwise often queue it behind the caller. If it has not
// started by the time the caller is free, the caller takes the work back and
// does it itself: a processor busy with other programs never makes the
// caller wait for one that has not begun.
//
// The thread takes no signal but those its own faults raise: the signals the
// program answers go to the thread that waits for keys.

#include <functional>
#include <memory>

namespace inkpeek::platform {

class WorkBeside {
 public:
  explicit WorkBeside(std::function<void()> work);
  // Finishes the work (see Finish).
  ~WorkBeside();
  WorkBeside(const WorkBeside&) = delete;
  WorkBeside& operator=(const WorkBeside&) = delete;

  // Returns once the work is done: here, if no other thread has begun it,
  // else when that thread is through.
  void Finish();

  // What the two threads share; the thread that takes the work holds it too.
  struct Offer;

 private:
  std::shared_ptr<Offer> offer_;
};

}  // namespace inkpeek::platform
