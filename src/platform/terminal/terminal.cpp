#include "platform/terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "platform/terminal/adapter_config.h"
#include "platform/terminal/cursor_style.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/limitation_notice.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/terminal_type.h"

namespace inkpeek::platform::terminal {
namespace {

constexpr int kFallbackRows = 25;
constexpr int kFallbackColumns = 80;
// CAN: a terminal drops an escape sequence it is in the middle of, so that the
// reset after a signal is not taken as the rest of one.
constexpr char kCancel = '\x18';

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

ColourDepth colourDepth() {
  if (!has_colors() || start_color() != OK) return ColourDepth::kNone;
  if (COLORS >= 16) return ColourDepth::kSixteen;
  return COLORS >= 8 ? ColourDepth::kEight : ColourDepth::kNone;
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
  return std::unique_ptr<Terminal>(new Terminal(fd, file, size.ws_row, modes));
}

Terminal::Terminal(int fd, std::FILE* file, int rows, const termios& modes)
    : fd_(fd), file_(file), startRows_(rows), shellModes_(modes) {}

Terminal::~Terminal() {
  restore();
  if (screen_ != nullptr) delscreen(screen_);
  std::fclose(file_);
}

VideoAdapter::Config Terminal::adapterConfig() const {
  return adapterConfigForRows(startRows_);
}

void Terminal::attach(Bios& bios) {
  bios_ = &bios;
  bios.keyboard.attach(this);
}

void Terminal::waitForKeys(BiosKeyboard& keyboard) {
  takeKeys(keyboard, true);
}

void Terminal::pollKeys(BiosKeyboard& keyboard) {
  takeKeys(keyboard, false);
}

void Terminal::takeKeys(BiosKeyboard& keyboard, bool wait) {
  present();
  for (;;) {
    const KeyBatch batch = reader_->read(wait);
    if (batch.resized) {
      resized();
      present();
    }
    if (!batch.words.empty()) {
      notice_.clear();
      for (const std::uint16_t word : batch.words) keyboard.press(word);
      return;
    }
    if (!wait) return;
  }
}

// Curses mode starts here, the first time something must be shown.
void Terminal::start() {
  // Engaged first, so that curses leaves SIGINT and SIGTERM to us.
  signals_.engage(fd_, shellModes_);
  screen_ = newterm(nullptr, file_, file_);
  if (screen_ == nullptr) {
    signals_.release();
    throw KeyboardClosed();
  }
  set_term(screen_);
  inFullScreen_ = true;
  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S are keys, as on the PC
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  idlok(stdscr, TRUE);  // lets ncurses scroll the terminal rather than repaint
  typeahead(-1);        // always finish the screen before reading keys
  colours_ = colourDepth();
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  painter_ = std::make_unique<ScreenPainter>(colours_, unicode_);
  cursor_ = std::make_unique<CursorStyle>(fd_);
  reader_ = std::make_unique<KeyReader>();
  updateNotice();
}

void Terminal::present() {
  if (screen_ == nullptr) {
    start();
  } else if (!inFullScreen_) {  // after restore: curses resumes at the next doupdate
    signals_.engage(fd_, shellModes_);
    inFullScreen_ = true;
    painter_->forget();
    clearok(curscr, TRUE);
  }
  CursorState cursor;
  if (bios_ != nullptr) cursor = painter_->paint(bios_->adapter, notice_);
  doupdate();
  cursor_->show(cursor);
  signals_.setReset(resetSequence());
}

void Terminal::resized() {
  painter_->forget();
  clearok(curscr, TRUE);
  updateNotice();
}

void Terminal::updateNotice() {
  DisplayLimits limits;
  limits.columns = COLS;
  limits.rows = LINES;
  limits.screenRows = bios_ != nullptr ? bios_->adapter.rows() : kFallbackRows;
  limits.colours = colours_;
  limits.unicode = unicode_;
  notice_ = limitationNotice(limits);
}

// What a signal handler writes to put the terminal back as restore() would.
std::string Terminal::resetSequence() const {
  std::string reset(1, kCancel);
  const std::string scrollRegion = capability("csr");
  if (!scrollRegion.empty()) {
    if (const char* full = tiparm(scrollRegion.c_str(), 0, LINES - 1)) reset += full;
  }
  for (const char* name : {"sgr0", "op", "rmkx", "cnorm"}) reset += capability(name);
  reset += cursor_->resetSequence();
  reset += capability("rmcup");
  return reset;
}

void Terminal::restore() {
  if (screen_ != nullptr && inFullScreen_) {
    endwin();
    cursor_->reset();
    tcsetattr(fd_, TCSADRAIN, &shellModes_);
    inFullScreen_ = false;
  }
  signals_.release();
}

}  // namespace inkpeek::platform::terminal
