#pragma once
// The BIOS keyboard: the typeahead buffer of key words (scan code in the high
// byte, character in the low byte) and the shift flags with the Insert state.
// Keys come from a KeySource: the terminal, or a test's script.

#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <span>

#include "platform/bios_data_area.h"

namespace inkpeek::platform {

class BiosKeyboard;

// Raised from a wait for a key when no key can ever come (the terminal hung up,
// a test ended): the program unwinds to its exit sequence.
class KeyboardClosed : public std::exception {
 public:
  const char* what() const noexcept override { return "keyboard closed"; }
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Blocks until at least one key has been pressed on `keyboard`, or the
  // terminal has offered the adapter a new height, or a signal asked to quit.
  virtual void WaitForKeys(BiosKeyboard& keyboard) = 0;
  // Presses whatever keys are already waiting, without blocking.
  virtual void PollKeys(BiosKeyboard& keyboard) = 0;
};

namespace scan {
inline constexpr std::uint8_t kInsert = 0x52;
}

class BiosKeyboard {
 public:
  // An enhanced keyboard, as every terminal's keys are; the data area says so.
  explicit BiosKeyboard(BiosDataArea& bda);

  void Attach(KeySource* source) { source_ = source; }

  // What the keyboard interrupt does for a keystroke. The Insert key also
  // toggles the Insert state, as the BIOS does. A key pressed alone arrives
  // on its own; keys that one read of the terminal delivered arrive together.
  void Press(std::uint16_t keyWord);
  void Press(std::span<const std::uint16_t> keyWords);

  // INT 16h 00h/10h: waits for a key and removes it.
  std::uint16_t Read(bool enhancedFunction);
  // Waits once for the key source: until keys come, or anything else ends
  // the wait (a signal, a new terminal height).
  void AwaitSource();
  // INT 16h 01h/11h: the waiting key, left in the buffer.
  std::optional<std::uint16_t> Check(bool enhancedFunction);
  // INT 16h 02h.
  std::uint8_t ShiftFlags() const { return bda_.Byte(bda::kShiftFlags); }

  std::size_t Waiting() const { return buffer_.size(); }

  // Whether the first waiting key arrived together with the last key taken:
  // it was typed with it (a wheel notch, a paste), not while its command ran.
  bool WaitingKeyCameWithLastTaken() const;
  // Removes the first waiting key without taking it; false when none waits.
  bool DiscardWaitingKey();

  // The program is asked to end from outside (a termination signal): from
  // now on every read and check gives Esc, which ends every wait for a key
  // and then the program.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  static constexpr std::uint16_t kQuitWord = 0x011B;  // Esc

 private:
  struct QueuedKey {
    std::uint16_t Word;
    std::uint64_t Arrival;  // which delivery brought it
  };
  void Queue(std::uint16_t keyWord);

  BiosDataArea& bda_;
  KeySource* source_ = nullptr;
  std::deque<QueuedKey> buffer_;
  std::uint64_t arrivals_ = 0;
  std::uint64_t lastTakenArrival_ = 0;
  bool quitRequested_ = false;
};

}  // namespace inkpeek::platform
