#pragma once
// Keys for a viewer running on its own thread: each key pressed is handed over
// when the viewer asks for one, and the test waits until the viewer asks again
// (or ends). That moment is exactly what a user sees between two keys.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/bios_keyboard.h"

namespace inkpeek::testing {

class ScriptedKeys final : public platform::KeySource {
 public:
  // Test side.
  void Press(std::uint16_t keyWord);
  // Keys typed while a command runs: all land in the buffer at once, each
  // as a keystroke of its own.
  void TypeAhead(const std::vector<std::uint16_t>& keyWords);
  // Keys that one read of the terminal delivers together (a wheel notch, a
  // paste).
  void Burst(const std::vector<std::uint16_t>& keyWords);
  // Runs `event` on the viewer's side during its wait for keys, which then
  // ends once without a key (as a terminal's resize does).
  void Interrupt(std::function<void()> event);
  void WaitUntilIdle();
  void Close();
  void MarkFinished();
  bool Finished();

  // Viewer side.
  void WaitForKeys(platform::BiosKeyboard& keyboard) override;
  void PollKeys(platform::BiosKeyboard&) override {}

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  struct Delivery {
    std::vector<std::uint16_t> Words;
    bool Together = false;
    std::function<void()> Event;
  };
  void Deliver(Delivery delivery);

  std::deque<Delivery> pending_;
  bool idle_ = false;
  bool closed_ = false;
  bool finished_ = false;
};

}  // namespace inkpeek::testing
