/*
 * Hands keys from the test thread to the viewer thread one delivery at a time. A single mutex and
 * condition variable guard the queue and three flags. Each test-side call queues a delivery and
 * then blocks until the viewer is idle again with an empty queue, or has finished, so the two
 * threads take turns. The viewer side marks itself idle, waits for a delivery or for Close, and
 * presses the delivery's words into the keyboard.
 */
#include "support/scripted_keys.h"

namespace inkpeek::testing {

void ScriptedKeys::Press(std::uint16_t keyWord) {
  TypeAhead({keyWord});
}

void ScriptedKeys::TypeAhead(const std::vector<std::uint16_t>& keyWords) {
  Deliver({keyWords, false, {}});
}

void ScriptedKeys::Burst(const std::vector<std::uint16_t>& keyWords) {
  Deliver({keyWords, true, {}});
}

void ScriptedKeys::Interrupt(std::function<void()> event) {
  Deliver({{}, false, std::move(event)});
}

void ScriptedKeys::Deliver(Delivery delivery) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(delivery));
  }
  changed_.notify_all();
  WaitUntilIdle();
}

void ScriptedKeys::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // finished_ also releases the wait, so a call made after the viewer's run has ended does not
  // hang.
  changed_.wait(lock, [this] { return finished_ || (idle_ && pending_.empty()); });
}

void ScriptedKeys::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

void ScriptedKeys::MarkFinished() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  changed_.notify_all();
}

bool ScriptedKeys::Finished() {
  std::lock_guard lock(mutex_);
  return finished_;
}

void ScriptedKeys::WaitForKeys(platform::BiosKeyboard& keyboard) {
  std::unique_lock lock(mutex_);
  idle_ = true;
  // Wakes a test blocked in WaitUntilIdle so it can see idle_ set.
  changed_.notify_all();
  changed_.wait(lock, [this] { return closed_ || !pending_.empty(); });
  idle_ = false;
  // Queued deliveries are still handed over after Close. The wait throws KeyboardClosed only once
  // the queue is empty.
  if (pending_.empty()) throw platform::KeyboardClosed();
  const Delivery& delivery = pending_.front();
  // The event runs on the viewer thread, under the lock, before any key. An Interrupt delivery has
  // no words, so this wait returns without pressing a key.
  if (delivery.Event) delivery.Event();
  if (delivery.Together) {
    keyboard.Press(delivery.Words);
  } else {
    for (std::uint16_t word : delivery.Words) keyboard.Press(word);
  }
  pending_.pop_front();
}

}  // namespace inkpeek::testing
