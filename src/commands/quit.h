#pragma once
// Q and Esc: the main loop ends after the command that asked for it.

namespace inkpeek::commands {

class QuitRequest {
 public:
  void Quit() { requested_ = true; }
  bool Requested() const { return requested_; }

 private:
  bool requested_ = false;
};

}  // namespace inkpeek::commands
