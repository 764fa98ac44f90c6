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
#include "terminal/colour_palette.h"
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
bool takeKeyWord(std::vector<std::uint16_t>& words, std::uint16_t word) {
  const auto kept = std::remove(words.begin(), words.end(), word);
  const bool found = kept != words.end();
  words.erase(kept, words.end());
  return found;
}

// Whether setaf still gives colour number 15 as the terminal's bright white:
// direct-colour entries differ (xterm-direct16 does, xterm-direct sends an
// RGB value, a near black).
bool brightColoursByNumber() {
  const std::string setForeground = terminfoString("setaf");
  if (setForeground.empty()) return true;
  const char* brightWhite = tiparm(setForeground.c_str(), 15);
  const std::string_view sequence = brightWhite != nullptr ? brightWhite : "";
  return sequence.find("38:2") == std::string_view::npos &&
         sequence.find("38;2") == std::string_view::npos;
}

// Starts curses' colours where the terminal has them.
ColourChoice startColours() {
  ColourCapabilities terminal;
  if (has_colors() && start_color() == OK) {
    terminal.colours = COLORS;
    terminal.rgb = tigetflag("RGB") > 0;
    terminal.brightByNumber = brightColoursByNumber();
  }
  const char* colourTerm = std::getenv("COLORTERM");
  terminal.colourTerm = colourTerm != nullptr ? colourTerm : "";
  return chooseColours(terminal);
}

// Keys as the PC keyboard gives them, untranslated; the screen sent whole.
void setCursesModes() {
  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S are keys, as on the PC
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  idlok(stdscr, TRUE);  // lets ncurses scroll the terminal rather than repaint
  typeahead(-1);        // always finish the screen before reading keys
}

bool xtermAlternateScroll() {
  return wantsAlternateScroll(termname(), tigetflag("XT") > 0, !terminfoString("smcup").empty());
}

// A terminal without an alternate screen would keep the viewer's screen,
// the notice included, under the shell's prompt: it is cleared instead.
std::string clearWithoutAlternateScreen() {
  return terminfoString("rmcup").empty() ? terminfoString("clear") : std::string();
}

std::string systemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

}  // namespace

std::unique_ptr<Terminal> Terminal::open(std::string& error) {
  // ncursesw reads and writes UTF-8 only when the locale says so.
  std::setlocale(LC_CTYPE, "");
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = systemError("there is no terminal to show the file on (/dev/tty)");
    return nullptr;
  }
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) {
    error = systemError("/dev/tty is not a terminal");
    ::close(fd);
    return nullptr;
  }
  if (std::string problem = checkTerminalType(fd); !problem.empty()) {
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
    error = systemError("/dev/tty");
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<Terminal>(new Terminal(fd, file, size.ws_row, size.ws_col, modes));
}

Terminal::Terminal(int fd, std::FILE* file, int rows, int columns, const termios& modes)
    : fd_(fd),
      file_(file),
      screenRows_(screenRowsForTerminal(rows)),
      screenColumns_(screenColumnsForTerminal(columns)),
      shellModes_(modes) {}

Terminal::~Terminal() {
  restore();
  if (screen_ != nullptr) delscreen(screen_);
  std::fclose(file_);
}

platform::VideoAdapter::Config Terminal::adapterConfig() const {
  return adapterConfigForSize(screenRows_, screenColumns_);
}

void Terminal::attach(platform::Bios& bios) {
  bios_ = &bios;
  bios.keyboard.attach(this);
  bios.adapter.attach(this);
}

void Terminal::present() {
  answerRequests();
  paint();
}

void Terminal::waitForKeys(platform::BiosKeyboard& keyboard) {
  takeKeys(keyboard, true);
}

void Terminal::pollKeys(platform::BiosKeyboard& keyboard) {
  takeKeys(keyboard, false);
}

void Terminal::takeKeys(platform::BiosKeyboard& keyboard, bool wait) {
  paint();
  for (;;) {
    KeyBatch batch = reader_->read(wait);
    if (answerRequests()) paint();
    if (takeSuspendKeys(batch.words)) {
      suspend();
      paint();
    }
    if (takeKeyWord(batch.words, kCtrlLWord)) repaintWhole();
    if (!batch.words.empty()) {
      notice_.clear();
      keyboard.press(batch.words);  // one read: the keys arrived together
      return;
    }
    // A new height ends the wait once, so that the main loop can take it;
    // any other wait (a prompt's) goes on.
    if (!wait || keyboard.quitRequested() || std::exchange(heightJustOffered_, false)) return;
  }
}

// Ctrl+Z suspends, as the terminal's suspend key does outside raw mode; it
// never reaches the program as a key.
bool Terminal::takeSuspendKeys(std::vector<std::uint16_t>& words) {
  return takeKeyWord(words, kCtrlZWord);
}

// Ctrl+L: what the terminal shows is no longer trusted (another program may
// have written over it), so every cell is sent again.
void Terminal::repaintWhole() {
  painter_->forget();
  clearok(curscr, TRUE);
  paint();
}

// Answers what signals asked for since the last look; true if anything was.
bool Terminal::answerRequests() {
  const unsigned requests = signals_.takeRequests();
  if ((requests & kQuitRequest) != 0 && bios_ != nullptr) bios_->keyboard.requestQuit();
  if ((requests & kSuspendRequest) != 0) {
    suspend();
  } else if ((requests & kContinued) != 0) {
    // Whatever ran while this program was stopped may have changed the
    // terminal: it is set up again and painted whole.
    restore();
  }
  if ((requests & kResized) != 0 && inFullScreen_) followSize();
  return requests != 0;
}

// Gives the terminal back as at exit and stops, as the shell expects; the
// next present() takes it again at whatever size it then has.
void Terminal::suspend() {
  restore();
  kill(0, SIGTSTP);
}

// Curses mode starts here, the first time something must be shown.
void Terminal::start() {
  // Engaged first, so that curses leaves SIGINT and SIGTERM to us.
  signals_.engage(fd_, shellModes_);
  screen_ = newterm(nullptr, file_, file_);
  if (screen_ == nullptr) {
    signals_.release();
    // Curses reads the terminal's description again here: what it lacked
    // was a descriptor or memory, its errno tells nothing surer.
    throw TerminalUnavailable(
        "the terminal could not be set up for the screen (too few file descriptors or too "
        "little memory)");
  }
  set_term(screen_);
  inFullScreen_ = true;
  setCursesModes();
  const ColourChoice colours = startColours();
  colours_ = colours.depth;
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  painter_ = std::make_unique<ScreenPainter>(colours.depth, colours.palette, unicode_);
  cursor_ = std::make_unique<CursorStyle>(fd_);
  wheel_ = std::make_unique<AlternateScroll>(fd_, xtermAlternateScroll());
  reader_ = std::make_unique<KeyReader>(fd_, signals_.wakeFd());
  if (bios_ != nullptr) reader_->useCodePage(&bios_->adapter.codePage());
  followSize();  // the terminal may have changed height since it was opened
}

// After restore(): curses takes the terminal back at the next doupdate.
void Terminal::resume() {
  signals_.engage(fd_, shellModes_);
  inFullScreen_ = true;
  followSize();
}

void Terminal::paint() {
  if (screen_ == nullptr) {
    start();
  } else if (!inFullScreen_) {
    resume();
  }
  // A notice still showing speaks of the screen as it is now: a layout set
  // up again for a new height may have made it true or wrong.
  if (!notice_.empty() && bios_ != nullptr && bios_->adapter.rows() != noticeScreenRows_) {
    updateNotice();
  }
  CursorState cursor;
  if (bios_ != nullptr) cursor = painter_->paint(bios_->adapter, notice_);
  doupdate();
  cursor_->show(cursor);
  wheel_->enable();
  signals_.setReset(resetSequence());
}

// Takes the terminal's size as it is now; the whole screen is painted next.
void Terminal::followSize() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
  const int rows = screenRowsForTerminal(LINES);
  const int columns = screenColumnsForTerminal(COLS);
  if ((rows != screenRows_ || columns != screenColumns_) && bios_ != nullptr) {
    screenRows_ = rows;
    screenColumns_ = columns;
    bios_->adapter.offerHeight(adapterConfigForSize(LINES, COLS));
    heightJustOffered_ = true;
  }
  painter_->forget();
  clearok(curscr, TRUE);
  updateNotice();
}

void Terminal::updateNotice() {
  DisplayLimits limits;
  limits.columns = COLS;
  limits.rows = LINES;
  limits.screenRows = bios_ != nullptr ? bios_->adapter.rows() : kFallbackRows;
  noticeScreenRows_ = limits.screenRows;
  limits.colours = colours_;
  limits.unicode = unicode_;
  notice_ = limitationNotice(limits);
}

// What a signal handler writes to put the terminal back as restore() would.
std::string Terminal::resetSequence() const {
  std::string reset(1, kCancel);
  const std::string scrollRegion = terminfoString("csr");
  if (!scrollRegion.empty()) {
    if (const char* full = tiparm(scrollRegion.c_str(), 0, LINES - 1)) reset += full;
  }
  for (const char* name : {"sgr0", "op", "rmkx", "cnorm"}) reset += terminfoString(name);
  reset += cursor_->resetSequence();
  reset += wheel_->resetSequence();
  reset += terminfoString("rmcup");
  reset += clearWithoutAlternateScreen();
  return reset;
}

void Terminal::restore() {
  if (screen_ != nullptr && inFullScreen_) {
    endwin();
    // Curses shows the cursor only if it hid it itself; the cursor is the
    // user's whatever happened to it.
    writeAll(fd_, terminfoString("cnorm"));
    writeAll(fd_, clearWithoutAlternateScreen());
    cursor_->reset();
    wheel_->disable();
    tcsetattr(fd_, TCSADRAIN, &shellModes_);
    inFullScreen_ = false;
  }
  signals_.release();
}

}  // namespace inkpeek::terminal
