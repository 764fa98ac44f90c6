#pragma once
// The terminal's cursor: hidden, the usual underline, or a block for the tall
// cursor of Insert mode. The shape goes out as DECSCUSR when terminfo knows
// it (Ss/Se), else as curses' "very visible" cursor.

#include <string>

namespace inkpeek::terminal {

struct CursorState {
  bool Visible = false;
  bool Block = false;  // a taller shape than the usual underline (Insert on)
};

class CursorStyle {
 public:
  // Needs curses started; writes the shape to `fd` itself, after curses has
  // sent its output.
  explicit CursorStyle(int fd);

  void Show(CursorState state);
  // What puts the terminal's own cursor shape back; empty until a shape was set.
  std::string ResetSequence() const;
  void Reset();

 private:
  enum class Shape { kTerminalDefault, kUnderline, kBlock };
  void SetShape(Shape shape);

  int fd_;
  std::string setShape_;    // Ss: one parameter, DECSCUSR's shape number
  std::string resetShape_;  // Se
  Shape shape_ = Shape::kTerminalDefault;
  int visibility_ = -1;  // last curs_set value
};

}  // namespace inkpeek::terminal
