/*
 * Runs a program in a child process on a pseudo-terminal and mirrors what it writes in a libvterm
 * screen for the tests to inspect. The constructor forks the child with its own argument and
 * environment vectors, then sets up libvterm, whose callbacks reach the session's private fields
 * through PtyCallbacks. Output flows Pump → output_ and Decode → libvterm. Keys go the other way:
 * libvterm encodes them and its output callback hands the bytes to Write. Every wait loops over
 * Pump in short slices against a deadline, and the child's wait status is collected once by Reap
 * into status_.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "platform/cp437.h"

// Read by ChildEnvironment to copy the test's own environment into the child's.
extern char** environ;

namespace inkpeek::testing {

// The `user` pointer in every callback is the PtySession registered in the constructor, so these
// run only while that session exists.
struct PtyCallbacks {
  // Any scroll or line insertion or deletion that libvterm carries out as a rectangle move is
  // counted, whatever its size.
  static int MoveRectangle(VTermRect, VTermRect, void* user) {
    ++static_cast<PtySession*>(user)->movedRectangles_;
    return 1;
  }

  static int SetTerminalProperty(VTermProp property, VTermValue* value, void* user) {
    auto* session = static_cast<PtySession*>(user);
    switch (property) {
      case VTERM_PROP_ALTSCREEN:
        session->alternateScreen_ = value->boolean;
        // Kept with |= so it stays true after the program leaves the alternate screen again.
        session->alternateScreenEverUsed_ |= value->boolean != 0;
        break;
      case VTERM_PROP_CURSORVISIBLE:
        session->cursorVisible_ = value->boolean;
        break;
      case VTERM_PROP_CURSORSHAPE:
        session->cursorShape_ = value->number;
        break;
      default:
        break;
    }
    return 1;
  }

  // Bytes libvterm produces for SendKey and SendCharacter, and any replies it makes to the
  // program's queries, go to the program through the pty.
  static void Output(const char* bytes, std::size_t length, void* user) {
    static_cast<PtySession*>(user)->Write(std::string_view(bytes, length));
  }
};

namespace {

using Clock = std::chrono::steady_clock;

// Only rectangle moves and terminal properties are watched; libvterm still keeps the cells, which
// CellAt reads directly.
const VTermScreenCallbacks kScreenCallbacks = {
    .damage = nullptr,
    .moverect = &PtyCallbacks::MoveRectangle,
    .movecursor = nullptr,
    .settermprop = &PtyCallbacks::SetTerminalProperty,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

// The child's environment: ours, with the terminal type, colours and locale
// the test chose, and no size variables that would override the pty's.
std::vector<std::string> ChildEnvironment(const PtyOptions& options) {
  // A variable's name is taken up to its first '=', so LC_CTYPE or LINES from the test's
  // environment is dropped and replaced only where the options set a value. LANG and LC_ALL are
  // both set to the same locale.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const std::string_view name = variable.substr(0, variable.find('='));
    if (name == "TERM" || name == "COLORTERM" || name == "LANG" || name == "LINES" ||
        name == "COLUMNS" || name.starts_with("LC_")) {
      continue;
    }
    environment.emplace_back(variable);
  }
  environment.push_back("TERM=" + options.Term);
  if (!options.ColourTerm.empty()) environment.push_back("COLORTERM=" + options.ColourTerm);
  environment.push_back("LANG=" + options.Locale);
  environment.push_back("LC_ALL=" + options.Locale);
  return environment;
}

// libvterm takes the three numbers after "38:2" (or "48:2") as red, green and
// blue, but the ITU form that xterm-direct sends puts an empty colour-space
// field first ("38:2::R:G:B"), which would shift them. Rewrites that form to
// the one libvterm reads; returns how many bytes at the end may be the start
// of one whose rest is still to come.
std::size_t RewriteItuColours(std::string& bytes) {
  // Erases the second of the two colons, the last byte of the form: "\x1b[38:2::10:20:30m" becomes
  // "\x1b[38:2:10:20:30m". The search then goes on from the next byte of the shortened string.
  constexpr std::string_view kForms[] = {"\x1b[38:2::", "\x1b[48:2::"};
  for (const std::string_view form : kForms) {
    for (std::size_t at = bytes.find(form); at != std::string::npos;
         at = bytes.find(form, at + 1)) {
      bytes.erase(at + form.size() - 1, 1);
    }
  }
  // Only the last escape is checked: if the chunk ends with "\x1b[48:", those five bytes are a
  // proper prefix of a form and are held back for the next chunk.
  const std::size_t escape = bytes.rfind('\x1b');
  if (escape == std::string::npos) return 0;
  const std::string_view tail = std::string_view(bytes).substr(escape);
  for (const std::string_view form : kForms) {
    if (tail.size() < form.size() && form.starts_with(tail)) return tail.size();
  }
  return 0;
}

// The pointers point into `strings`, so that vector must stay alive and unchanged until execve.
// The trailing null ends the list as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

// An RGB colour is packed as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
TerminalColour ColourOf(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return {};
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return TerminalColour::Indexed(colour.indexed.idx);
  return {
      TerminalColour::Kind::kRgb, 0,
      static_cast<std::uint32_t>(colour.rgb.red << 16 | colour.rgb.green << 8 | colour.rgb.blue)};
}

VTermKey VtermKey(Key key) {
  switch (key) {
    case Key::kUp:
      return VTERM_KEY_UP;
    case Key::kDown:
      return VTERM_KEY_DOWN;
    case Key::kLeft:
      return VTERM_KEY_LEFT;
    case Key::kRight:
      return VTERM_KEY_RIGHT;
    case Key::kHome:
      return VTERM_KEY_HOME;
    case Key::kEnd:
      return VTERM_KEY_END;
    case Key::kPageUp:
      return VTERM_KEY_PAGEUP;
    case Key::kPageDown:
      return VTERM_KEY_PAGEDOWN;
    case Key::kInsert:
      return VTERM_KEY_INS;
    case Key::kDelete:
      return VTERM_KEY_DEL;
    case Key::kBackspace:
      return VTERM_KEY_BACKSPACE;
    case Key::kEnter:
      return VTERM_KEY_ENTER;
    case Key::kEscape:
      return VTERM_KEY_ESCAPE;
    case Key::kTab:
      return VTERM_KEY_TAB;
    default:
      break;
  }
  // Every key not matched above is a function key: kF1 maps to VTERM_KEY_FUNCTION(1) and kF12 to
  // VTERM_KEY_FUNCTION(12).
  return static_cast<VTermKey>(
      VTERM_KEY_FUNCTION(static_cast<int>(key) - static_cast<int>(Key::kF1) + 1));
}

VTermModifier VtermModifiers(KeyModifiers modifiers) {
  int result = VTERM_MOD_NONE;
  if (modifiers.Shift) result |= VTERM_MOD_SHIFT;
  if (modifiers.Alt) result |= VTERM_MOD_ALT;
  if (modifiers.Ctrl) result |= VTERM_MOD_CTRL;
  return static_cast<VTermModifier>(result);
}

}  // namespace

PtySession::PtySession(const std::string& program, const std::vector<std::string>& arguments,
                       PtyOptions options)
    : rows_(options.Rows), columns_(options.Columns) {
  // The program itself becomes argv[0]. execve does not search PATH, so `program` must be a path
  // to the file.
  std::vector<std::string> argumentStrings{program};
  argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = ChildEnvironment(options);
  std::vector<char*> argv = Pointers(argumentStrings);
  std::vector<char*> envp = Pointers(environment);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  // The window size is given to forkpty so the child sees the chosen rows and columns from its
  // first query.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (pid_ == 0) {
    const rlimit noCore{0, 0};  // the tests end programs with fatal signals on purpose
    setrlimit(RLIMIT_CORE, &noCore);
    if (options.IgnoreHangup) std::signal(SIGHUP, SIG_IGN);
    // Only the soft limit is changed; a value above the hard limit makes setrlimit fail.
    for (const auto& [resource, value] : options.Limits) {
      rlimit limit{};
      getrlimit(resource, &limit);
      limit.rlim_cur = value;
      // Each child step that can fail exits with its own code: 124 limits, 125 standard input, 126
      // working directory, 127 exec.
      if (setrlimit(resource, &limit) != 0) _exit(124);
    }
    // Only standard input is replaced; standard output and standard error stay on the pty.
    if (options.StandardInput >= 0 && dup2(options.StandardInput, STDIN_FILENO) < 0) _exit(125);
    // Only the three standard descriptors: what the test's runner left open
    // would change what a descriptor limit leaves the program.
    close_range(3, ~0U, 0);
    if (!options.WorkingDirectory.empty() && chdir(options.WorkingDirectory.c_str()) != 0)
      _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // Non-blocking, so Pump's read loop ends with EAGAIN once drained and Write sees EAGAIN instead
  // of stalling.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  // Whatever the child writes before libvterm exists waits in the pty until the first Pump.
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &PtyCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  // Without this, libvterm would not switch to an alternate screen and AlternateScreen could not
  // report one.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  // The child is killed and then waited for, blocking, so no zombie is left behind.
  if (Running()) {
    kill(pid_, SIGKILL);
    Reap(0);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vterm_);
}

void PtySession::Write(std::string_view bytes) {
  // After HangUp the bytes are dropped without error.
  if (master_ < 0) return;
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EAGAIN) {
      Pump(10ms);  // let the program read before the pty's buffer takes more
      continue;
    }
    // Any other failure or zero-byte write abandons the rest of the bytes silently.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtySession::Send(std::string_view bytes) {
  Write(bytes);
}

void PtySession::SendKey(Key key, KeyModifiers modifiers) {
  // libvterm encodes the key for its current keypad and cursor-key modes and passes the bytes to
  // Output, which writes them to the program.
  vterm_keyboard_key(vterm_, VtermKey(key), VtermModifiers(modifiers));
}

void PtySession::SendCharacter(char32_t character, KeyModifiers modifiers) {
  vterm_keyboard_unichar(vterm_, character, VtermModifiers(modifiers));
}

// Feeds what the program wrote to libvterm; false when nothing came in time.
bool PtySession::Pump(std::chrono::milliseconds timeout) {
  if (master_ < 0) {
    // With the pty closed there is nothing to poll, so this sleeps for at most 10 ms and reports
    // no output.
    poll(nullptr, 0, static_cast<int>(std::min(timeout, 10ms).count()));
    return false;
  }
  pollfd descriptor{master_, POLLIN, 0};
  // A timeout or poll error both count as no output.
  if (poll(&descriptor, 1, static_cast<int>(timeout.count())) <= 0) return false;
  bool received = false;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) break;  // EAGAIN: all read; EIO: the program's side is closed
    received = true;
    bytesReceived_ += static_cast<std::size_t>(count);
    output_.append(buffer, static_cast<std::size_t>(count));
    Decode(std::string_view(buffer, static_cast<std::size_t>(count)));
  }
  if (!received) {
    // Readable without data: hung up. Wait out the timeout here rather than spin.
    poll(nullptr, 0, static_cast<int>(std::min(timeout, 10ms).count()));
  }
  return received;
}

// Bytes held from the last chunk go first. A chunk ending in "\x1b[38:" is kept back, and the next
// chunk's "2::1:2:3m" completes and rewrites it before libvterm sees it.
void PtySession::Decode(std::string_view bytes) {
  std::string text = std::move(undecoded_);
  text.append(bytes);
  const std::size_t held = RewriteItuColours(text);
  undecoded_ = text.substr(text.size() - held);
  vterm_input_write(vterm_, text.data(), text.size() - held);
}

bool PtySession::WaitUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The condition is checked before any read, so one that already holds returns true without
  // pumping.
  while (!condition()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left <= 0ms) return false;
    // Reads in slices of at most 20 ms so the condition is rechecked often.
    Pump(std::min(left, 20ms));
  }
  return true;
}

bool PtySession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return ScreenContains(text); }, timeout);
}

bool PtySession::WaitQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  auto lastOutput = Clock::now();
  // Each chunk of output restarts the quiet period: with defaults, 150 ms without output must pass
  // within 5 s.
  while (Clock::now() - lastOutput < quiet) {
    if (Clock::now() >= deadline) return false;
    if (Pump(10ms)) lastOutput = Clock::now();
  }
  return true;
}

TerminalCell PtySession::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  TerminalCell result;
  // The second column of a wide character adds nothing to the row's text.
  constexpr std::uint32_t kWideRest = 0xFFFFFFFF;
  // libvterm marks the second column of a wide character with this value, which gives that cell
  // empty Text.
  const bool wideRest = cell.chars[0] == kWideRest;
  // A cell may hold a base character and combining characters, up to VTERM_MAX_CHARS_PER_CELL, all
  // appended as UTF-8.
  for (int i = 0; !wideRest && i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    const std::string glyph = platform::Utf8(cell.chars[i]);
    result.Text.insert(result.Text.end(), glyph.begin(), glyph.end());
  }
  if (result.Text.empty() && !wideRest) result.Text.push_back(' ');
  result.Foreground = ColourOf(cell.fg, true);
  result.Background = ColourOf(cell.bg, false);
  result.Bold = cell.attrs.bold != 0;
  result.Blink = cell.attrs.blink != 0;
  result.Reverse = cell.attrs.reverse != 0;
  return result;
}

std::string PtySession::RowText(int row) const {
  std::string text;
  // A wide character adds its text once across two columns, and UTF-8 glyphs take several bytes,
  // so the string's length is not the column count.
  for (int column = 0; column < columns_; ++column) text += CellAt(row, column).Text;
  return text;
}

std::string PtySession::ScreenText() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) {
    std::string line = RowText(row);
    // For an all-blank row, find_last_not_of returns npos, and npos + 1 wraps to 0, erasing the
    // whole line.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

bool PtySession::ScreenContains(std::string_view text) const {
  for (int row = 0; row < rows_; ++row) {
    if (RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

TerminalCursor PtySession::Cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  // The position comes from libvterm's state; visibility and shape come from the properties
  // recorded by the callbacks.
  return TerminalCursor{position.row, position.col, cursorVisible_, cursorShape_};
}

void PtySession::Reap(int options) {
  // Once a status is stored, waitpid is never called again for this pid.
  if (status_ || pid_ <= 0) return;
  int status = 0;
  if (waitpid(pid_, &status, options) == pid_) status_ = status;
}

bool PtySession::Running() {
  Reap(WNOHANG);
  return !status_ && pid_ > 0;
}

std::optional<int> PtySession::WaitForExit(std::chrono::milliseconds timeout) {
  // If the program is still running at the timeout, the status returned is empty.
  WaitUntil([this] { return !Running(); }, timeout);
  Pump(0ms);  // the last of its output
  return status_;
}

void PtySession::Signal(int number) {
  // Only a child not yet reaped is signalled.
  if (Running()) kill(pid_, number);
}

void PtySession::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  // libvterm is resized before the pty, so output the program sends for the new size lands on a
  // screen of that size.
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

void PtySession::BlankLocally() {
  // Goes only to libvterm; the program is not told and sees nothing.
  ShowForeignOutput("\x1b[2J");
}

void PtySession::ShowForeignOutput(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void PtySession::HangUp() {
  if (master_ >= 0) close(master_);
  // With master_ at -1, Write drops its bytes and Pump only sleeps; the destructor skips the
  // close.
  master_ = -1;
}

std::unique_ptr<PtySession> StartedViewer(const std::string& program,
                                          const std::vector<std::string>& arguments,
                                          PtyOptions options) {
  auto session = std::make_unique<PtySession>(program, arguments, options);
  // EXPECT rather than ASSERT, so the session is returned even when the first screen never came,
  // and the screen text goes into the failure message.
  EXPECT_TRUE(session->WaitForText(" Ink-Peek")) << session->ScreenText();
  EXPECT_TRUE(session->WaitQuiet());
  return session;
}

int ExitCode(std::optional<int> status) {
  // An empty status, as WaitForExit gives when the program did not end, also yields -1.
  return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

int EndingSignal(std::optional<int> status) {
  return status && WIFSIGNALED(*status) ? WTERMSIG(*status) : 0;
}

}  // namespace inkpeek::testing
