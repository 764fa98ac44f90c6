// Work offered to another processor is done exactly once, whether a thread
// beside takes it or the caller takes it back, and Finish returns only when it
// is done.

#include "platform/work_beside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace inkpeek::platform {
namespace {

TEST(WorkBeside, TakenBackAtOnceIsDoneHere) {
  for (int i = 0; i < 50; ++i) {
    int done = 0;  // written by one thread only, whichever takes the work
    WorkBeside work([&] { ++done; });
    work.Finish();
    EXPECT_EQ(done, 1);
    work.Finish();  // a second call has nothing left to do
    EXPECT_EQ(done, 1);
  }
}

TEST(WorkBeside, FinishWaitsForWorkBegunBeside) {
  std::atomic<bool> begun = false;
  std::atomic<bool> done = false;
  const auto here = std::this_thread::get_id();
  std::thread::id doneOn;
  {
    WorkBeside work([&] {
      doneOn = std::this_thread::get_id();
      begun = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      done = true;
    });
    // Gives a thread beside a fair chance to begin; with one processor
    // allowed, the work is taken back.
    for (int wait = 0; wait < 200 && !begun; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }  // the destructor finishes the work
  EXPECT_TRUE(done.load());
  if (begun) {
    EXPECT_NE(doneOn, here);
  }
}

}  // namespace
}  // namespace inkpeek::platform
