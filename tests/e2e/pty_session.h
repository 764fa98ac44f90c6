#pragma once
// A program run in a pseudo-terminal whose output is decoded by libvterm, so
// that a test sees the screen a user would: text, colours, cursor, the
// alternate screen. Keys are typed through libvterm too, so they arrive as
// the sequences a terminal in the program's keypad mode sends. Every wait has
// a timeout: a test never hangs.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace inkpeek::testing {

using namespace std::chrono_literals;

struct PtyOptions {
  int Rows = 25;
  int Columns = 80;
  std::string Term = "xterm-256color";
  std::string Locale = "C.UTF-8";
  std::string ColourTerm;        // COLORTERM ("truecolor"...); empty: not set
  bool IgnoreHangup = false;     // start the program with SIGHUP ignored (as nohup does)
  std::string WorkingDirectory;  // empty: the test's own
  int StandardInput = -1;        // the program's standard input instead of the pty (kept open)
  // Resource limits for the program (RLIMIT_FSIZE, RLIMIT_NOFILE...): soft limit values.
  std::vector<std::pair<int, std::uint64_t>> Limits;
};

inline PtyOptions OfSize(int rows, int columns = 80) {
  PtyOptions options;
  options.Rows = rows;
  options.Columns = columns;
  return options;
}

enum class Key {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kBackspace,
  kEnter,
  kEscape,
  kTab,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

struct KeyModifiers {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
};

// A colour as the terminal holds it: a palette index, an RGB value, or the
// terminal's default.
struct TerminalColour {
  enum class Kind { kDefault, kIndexed, kRgb };
  Kind Kind = Kind::kDefault;
  int Index = 0;          // kIndexed
  std::uint32_t Rgb = 0;  // kRgb, 0xRRGGBB
  bool operator==(const TerminalColour&) const = default;
  static TerminalColour Indexed(int i) { return {Kind::kIndexed, i, 0}; }
};

struct TerminalCell {
  std::string
      Text;  // UTF-8; a blank for an empty cell, nothing for a wide character's second column
  TerminalColour Foreground;
  TerminalColour Background;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
};

struct TerminalCursor {
  int Row = 0;
  int Column = 0;
  bool Visible = true;
  int CursorShape = 1;  // libvterm's VTERM_PROP_CURSORSHAPE: 1 block, 2 underline, 3 bar
};

class PtySession {
 public:
  PtySession(const std::string& program, const std::vector<std::string>& arguments,
             PtyOptions options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(std::string_view bytes);
  void SendKey(Key key, KeyModifiers modifiers = {});
  // A character as typed, UTF-8 encoded; with Alt, ESC first; with Ctrl, the control code.
  void SendCharacter(char32_t character, KeyModifiers modifiers = {});

  // Reads output until `condition` holds; false at the timeout.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s);
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = 5s);
  // Reads until no output has come for `quiet`; false if output never stops.
  bool WaitQuiet(std::chrono::milliseconds quiet = 150ms, std::chrono::milliseconds timeout = 5s);

  std::string RowText(int row) const;  // the whole row, UTF-8, trailing blanks kept
  std::string ScreenText() const;      // all rows, trailing blanks dropped, for messages
  bool ScreenContains(std::string_view text) const;
  TerminalCell CellAt(int row, int column) const;
  TerminalCursor Cursor() const;
  bool AlternateScreen() const { return alternateScreen_; }
  bool AlternateScreenEverUsed() const { return alternateScreenEverUsed_; }

  std::size_t BytesReceived() const { return bytesReceived_; }
  // Rectangles the terminal moved (scrolls, inserted or deleted lines).
  int MovedRectangles() const { return movedRectangles_; }
  const std::string& Output() const { return output_; }  // everything received

  // The wait status (as waitpid gives it) once the program has ended.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 5s);
  bool Running();
  void Signal(int number);
  // Gives the pty a new size, as a terminal window being resized does.
  void Resize(int rows, int columns);
  // Blanks what this side shows, as a terminal that reflows or clears on a
  // resize does; only a repaint brings the content back.
  void BlankLocally();
  // Shows `bytes` as if another program had written them to the terminal
  // (a background job, `wall`).
  void ShowForeignOutput(std::string_view bytes);
  // Closes the terminal's side of the pty, as a terminal window closing does.
  void HangUp();

 private:
  friend struct PtyCallbacks;
  bool Pump(std::chrono::milliseconds timeout);
  void Write(std::string_view bytes);
  void Reap(int options);
  void Decode(std::string_view bytes);

  pid_t pid_ = -1;
  int master_ = -1;
  int rows_;
  int columns_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::optional<int> status_;
  std::size_t bytesReceived_ = 0;
  std::string output_;
  std::string undecoded_;  // the start of a colour sequence whose rest is still to come
  int movedRectangles_ = 0;
  bool alternateScreen_ = false;
  bool alternateScreenEverUsed_ = false;
  bool cursorVisible_ = true;
  int cursorShape_ = 1;
};

// The viewer started in a pseudo-terminal with `arguments`, once its first
// screen has been drawn and the terminal is quiet.
std::unique_ptr<PtySession> StartedViewer(const std::string& program,
                                          const std::vector<std::string>& arguments,
                                          PtyOptions options = {});

// The program's exit code, or -1 when a signal ended it (or it did not end).
int ExitCode(std::optional<int> status);
// The signal that ended the program, or 0.
int EndingSignal(std::optional<int> status);

}  // namespace inkpeek::testing
