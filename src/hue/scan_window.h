#pragma once
// How many line positions a rule may still use on a line. Failed attempts use
// one position each, a painted match as many as its length, and indentation
// past the rule's column is paid for before the first attempt. A rule stored
// with a window of 0 has no limit.

#include <cstddef>
#include <cstdint>

namespace inkpeek::hue {

class ScanWindow {
 public:
  explicit ScanWindow(std::uint8_t window) : left_(window) {}

  // Pays for indentation that pushed the first attempt past the rule's column.
  // False when nothing would be left for an attempt.
  bool TakeOvershoot(std::size_t overshoot) {
    if (left_ == 0) return true;
    if (overshoot >= left_) return false;
    left_ -= overshoot;
    return true;
  }

  // Allows exactly one attempt.
  void Anchor() { left_ = 1; }

  // Pays for all but the last position of a painted match of `length`; the
  // last is paid by UsePosition like any attempt. At least one position stays
  // for that.
  void TakeMatch(std::size_t length) {
    if (left_ == 0) return;
    left_ = left_ > length - 1 ? left_ - (length - 1) : 1;
  }

  // Pays for the position of one attempt. False when the window is used up.
  bool UsePosition() {
    if (left_ == 0) return true;
    return --left_ != 0;
  }

 private:
  std::size_t left_;
};

}  // namespace inkpeek::hue
