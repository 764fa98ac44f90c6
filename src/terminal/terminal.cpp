#include "terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "terminal/adapter_config.h"
#include "terminal/alternate_scroll.h"
#include "terminal/curses_modes.h"
#include "terminal/cursor_style.h"
#include "terminal/key_reader.h"
#include "terminal/limitation_notice.h"
#include "terminal/screen_painter.h"
#include "terminal/terminal_type.h"
#include "terminal/terminfo_string.h"
#include "terminal/tty_write.h"

namespace inkpeek::terminal {
namespace {

constexpr int kFallbackRows = 25;
constexpr int kFallbackColumns = 80;
// CAN: a terminal drops an escape sequence it is in the middle of, so that the
// reset after a signal is not taken as the rest of one.
constexpr char kCancel = '\x18';
// What the keyboard gives for Ctrl+Z: the terminal's suspend key, which raw
// mode hands over as a key.
constexpr std::uint16_t kCtrlZWord = 0x2C1A;
// What the keyboard gives for Ctrl+L, which terminal programs take as "paint
// the screen again"; the PC program never used it.
constexpr std::uint16_t kCtrlLWord = 0x260C;

// Removes every `word` from `words`; true if there was one.
bool TakeKeyWord(std::vector<std::uint16_t>& words, std::uint16_t word) {
  const auto kept = std::remove(words.begin(), words.end(), word);
  const bool found = kept != words.end();
  words.erase(kept, words.end());
  return found;
}

std::string SystemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

}  // namespace

std::unique_ptr<Terminal> Terminal::Open(std::string& error) {
  // ncursesw reads and writes UTF-8 only when the locale says so.
  std::setlocale(LC_CTYPE, "");
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError("there is no terminal to show the file on (/dev/tty)");
    return nullptr;
  }
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) {
    error = SystemError("/dev/tty is not a terminal");
    ::close(fd);
    return nullptr;
  }
  if (std::string problem = CheckTerminalType(fd); !problem.empty()) {
    error = problem;
    ::close(fd);
    return nullptr;
  }
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    size.ws_row = kFallbackRows;
    size.ws_col = kFallbackColumns;
  }
  std::FILE* file = fdopen(fd, "r+");
  if (file == nullptr) {
    error = SystemError("/dev/tty");
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<Terminal>(new Terminal(fd, file, size.ws_row, size.ws_col, modes));
}

Terminal::Terminal(int fd, std::FILE* file, int rows, int columns, const termios& modes)
    : fd_(fd),
      file_(file),
      screenRows_(ScreenRowsForTerminal(rows)),
      screenColumns_(ScreenColumnsForTerminal(columns)),
      shellModes_(modes) {}

Terminal::~Terminal() {
  Restore();
  if (screen_ != nullptr) delscreen(screen_);
  std::fclose(file_);
}

platform::VideoAdapter::Config Terminal::AdapterConfig() const {
  return AdapterConfigForSize(screenRows_, screenColumns_);
}

void Terminal::Attach(platform::Bios& bios) {
  bios_ = &bios;
  bios.Keyboard.Attach(this);
  bios.Adapter.Attach(this);
}

void Terminal::Present() {
  AnswerRequests();
  Paint();
}

void Terminal::WaitForKeys(platform::BiosKeyboard& keyboard) {
  TakeKeys(keyboard, true);
}

void Terminal::PollKeys(platform::BiosKeyboard& keyboard) {
  TakeKeys(keyboard, false);
}

void Terminal::TakeKeys(platform::BiosKeyboard& keyboard, bool wait) {
  Paint();
  for (;;) {
    KeyBatch batch = reader_->Read(wait);
    if (AnswerRequests()) Paint();
    if (TakeSuspendKeys(batch.Words)) {
      Suspend();
      Paint();
    }
    if (TakeKeyWord(batch.Words, kCtrlLWord)) RepaintWhole();
    if (!batch.Words.empty()) {
      notice_.clear();
      keyboard.Press(batch.Words);  // one read: the keys arrived together
      return;
    }
    // A new height ends the wait once, so that the main loop can take it;
    // any other wait (a prompt's) goes on.
    if (!wait || keyboard.QuitRequested() || std::exchange(heightJustOffered_, false)) return;
  }
}

// Ctrl+Z suspends, as the terminal's suspend key does outside raw mode; it
// never reaches the program as a key.
bool Terminal::TakeSuspendKeys(std::vector<std::uint16_t>& words) {
  return TakeKeyWord(words, kCtrlZWord);
}

// Ctrl+L: what the terminal shows is no longer trusted (another program may
// have written over it), so every cell is sent again.
void Terminal::RepaintWhole() {
  painter_->Forget();
  clearok(curscr, TRUE);
  Paint();
}

// Answers what signals asked for since the last look; true if anything was.
bool Terminal::AnswerRequests() {
  const unsigned requests = signals_.TakeRequests();
  if ((requests & kQuitRequest) != 0 && bios_ != nullptr) bios_->Keyboard.RequestQuit();
  if ((requests & kSuspendRequest) != 0) {
    Suspend();
  } else if ((requests & kContinued) != 0) {
    // Whatever ran while this program was stopped may have changed the
    // terminal: it is set up again and painted whole.
    Restore();
  }
  if ((requests & kResized) != 0 && inFullScreen_) FollowSize();
  return requests != 0;
}

// Gives the terminal back as at exit and stops, as the shell expects; the
// next present() takes it again at whatever size it then has.
void Terminal::Suspend() {
  Restore();
  kill(0, SIGTSTP);
}

// Curses mode starts here, the first time something must be shown.
void Terminal::Start() {
  // Engaged first, so that curses leaves SIGINT and SIGTERM to us.
  signals_.Engage(fd_, shellModes_);
  screen_ = newterm(nullptr, file_, file_);
  if (screen_ == nullptr) {
    signals_.Release();
    // Curses reads the terminal's description again here: what it lacked
    // was a descriptor or memory, its errno tells nothing surer.
    throw TerminalUnavailable(
        "the terminal could not be set up for the screen (too few file descriptors or too "
        "little memory)");
  }
  set_term(screen_);
  inFullScreen_ = true;
  SetCursesModes();
  const ColourChoice colours = StartColours();
  colours_ = colours.Depth;
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  painter_ = std::make_unique<ScreenPainter>(colours.Depth, colours.ChosenPalette, unicode_);
  cursor_ = std::make_unique<CursorStyle>(fd_);
  wheel_ = std::make_unique<AlternateScroll>(fd_, XtermAlternateScroll());
  reader_ = std::make_unique<KeyReader>(fd_, signals_.WakeFd());
  if (bios_ != nullptr) reader_->UseCodePage(&bios_->Adapter.CurrentCodePage());
  FollowSize();  // the terminal may have changed height since it was opened
}

// After Restore(): curses takes the terminal back at the next doupdate.
void Terminal::Resume() {
  signals_.Engage(fd_, shellModes_);
  inFullScreen_ = true;
  FollowSize();
}

void Terminal::Paint() {
  if (screen_ == nullptr) {
    Start();
  } else if (!inFullScreen_) {
    Resume();
  }
  // A notice still showing speaks of the screen as it is now: a layout set
  // up again for a new height may have made it true or wrong.
  if (!notice_.empty() && bios_ != nullptr && bios_->Adapter.Rows() != noticeScreenRows_) {
    UpdateNotice();
  }
  CursorState cursor;
  if (bios_ != nullptr) cursor = painter_->Paint(bios_->Adapter, notice_);
  doupdate();
  cursor_->Show(cursor);
  wheel_->Enable();
  signals_.SetReset(ResetSequence());
}

// Takes the terminal's size as it is now; the whole screen is painted next.
void Terminal::FollowSize() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
  const int rows = ScreenRowsForTerminal(LINES);
  const int columns = ScreenColumnsForTerminal(COLS);
  if ((rows != screenRows_ || columns != screenColumns_) && bios_ != nullptr) {
    screenRows_ = rows;
    screenColumns_ = columns;
    bios_->Adapter.OfferHeight(AdapterConfigForSize(LINES, COLS));
    heightJustOffered_ = true;
  }
  painter_->Forget();
  clearok(curscr, TRUE);
  UpdateNotice();
}

void Terminal::UpdateNotice() {
  DisplayLimits limits;
  limits.Columns = COLS;
  limits.Rows = LINES;
  limits.ScreenRows = bios_ != nullptr ? bios_->Adapter.Rows() : kFallbackRows;
  noticeScreenRows_ = limits.ScreenRows;
  limits.Colours = colours_;
  limits.Unicode = unicode_;
  notice_ = LimitationNotice(limits);
}

// What a signal handler writes to put the terminal back as Restore() would.
std::string Terminal::ResetSequence() const {
  std::string reset(1, kCancel);
  const std::string scrollRegion = TerminfoString("csr");
  if (!scrollRegion.empty()) {
    if (const char* full = tiparm(scrollRegion.c_str(), 0, LINES - 1)) reset += full;
  }
  for (const char* name : {"sgr0", "op", "rmkx", "cnorm"}) reset += TerminfoString(name);
  reset += cursor_->ResetSequence();
  reset += wheel_->ResetSequence();
  reset += TerminfoString("rmcup");
  reset += ClearWithoutAlternateScreen();
  return reset;
}

void Terminal::Restore() {
  if (screen_ != nullptr && inFullScreen_) {
    endwin();
    // Curses shows the cursor only if it hid it itself; the cursor is the
    // user's whatever happened to it.
    WriteAll(fd_, TerminfoString("cnorm"));
    WriteAll(fd_, ClearWithoutAlternateScreen());
    cursor_->Reset();
    wheel_->Disable();
    tcsetattr(fd_, TCSADRAIN, &shellModes_);
    inFullScreen_ = false;
  }
  signals_.Release();
}

}  // namespace inkpeek::terminal
