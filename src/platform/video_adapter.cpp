#include "platform/video_adapter.h"

#include <algorithm>

namespace inkpeek::platform {
namespace {

// Mode control value a BIOS programs for 80-column text with blinking on.
constexpr std::uint8_t kTextModeControl = 0x29;
// What an EGA/VGA BIOS keeps at 0040:0087 while it is the active display.
constexpr std::uint8_t kEgaActive = 0x60;

// Regen buffer size the BIOS records for a text screen of `rows` rows: two
// bytes a cell, rounded up to whole 256-byte pages (80x25 gives 1000h). It is
// the figure of the PC's 80 columns however wide the adapter is: the program
// tells its row modes apart by this size, as it did on an 80-column PC.
std::uint16_t regenSize(int rows) {
  const int bytes = rows * VideoAdapter::kColumns * 2;
  return static_cast<std::uint16_t>((bytes + 255) / 256 * 256);
}

bool hasEgaBios(AdapterKind kind) {
  return kind == AdapterKind::kEga || kind == AdapterKind::kVga;
}

}  // namespace

VideoAdapter::Config VideoAdapter::asTallAs(int rows, int columns) {
  constexpr int kEgaFontRows = 43;
  Config config;
  config.kind = rows == kEgaFontRows ? AdapterKind::kEga : AdapterKind::kVga;
  config.textRows = std::min(rows, kTwentyFiveLines);
  config.tallRows = rows > kTwentyFiveLines ? rows : 0;
  config.startRows = rows;
  config.columns = columns;
  return config;
}

VideoAdapter::VideoAdapter(BiosDataArea& bda, Config config) : bda_(bda), config_(config) {
  const bool mono = config_.kind == AdapterKind::kMda;
  bda_.setByte(bda::kEquipment, mono ? 0x30 : 0x20);
  bda_.setByte(bda::kEgaInfo, hasEgaBios(config_.kind) ? kEgaActive : 0);
  startMode();
}

void VideoAdapter::startMode() {
  setMode(config_.kind == AdapterKind::kMda ? 0x07 : 0x03);
  if (config_.startRows > config_.textRows && config_.tallRows > 0) loadFont8x8();
}

bool VideoAdapter::takeOfferedHeight() {
  if (!offered_) return false;
  config_ = *offered_;
  offered_.reset();
  bda_.setByte(bda::kEgaInfo, hasEgaBios(config_.kind) ? kEgaActive : 0);
  startMode();
  return true;
}

bool VideoAdapter::takeOfferedWidth() {
  if (!offered_) return false;
  Config sameWidth = *offered_;
  sameWidth.columns = config_.columns;
  if (sameWidth != config_) return false;
  config_ = *offered_;
  offered_.reset();
  resize(rows_);
  return true;
}

std::uint16_t VideoAdapter::crtcPort() const {
  return mode_ == 0x07 || config_.kind == AdapterKind::kMda ? kMonoCrtc : kColourCrtc;
}

void VideoAdapter::resize(int rows) {
  rows_ = rows;
  columns_ = config_.columns;
  cells_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_), Cell{});
  outsideTable_.assign(Cell::kSecondColumn + 1, OutsideCharacter{});
  outsideNumbers_.clear();
  bda_.setWord(bda::kRegenSize, regenSize(rows));
  bda_.setWord(bda::kColumns, static_cast<std::uint16_t>(columns_));
  bda_.setByte(bda::kRowsMinusOne,
               hasEgaBios(config_.kind) ? static_cast<std::uint8_t>(rows - 1) : 0);
  scrolls_.clear();
  modeChanged_ = true;
}

void VideoAdapter::setMode(std::uint8_t mode) {
  const bool mono = config_.kind == AdapterKind::kMda;
  if (mono && mode != 0x07) return;  // an MDA offers no colour mode
  mode_ = mode;
  resize(config_.textRows);
  cursorRow_ = cursorColumn_ = 0;
  const bool monoMode = mode == 0x07;
  setCursorShape(monoMode ? 0x0B : 0x06, monoMode ? 0x0C : 0x07);
  modeControl_ = kTextModeControl;
  bda_.setByte(bda::kVideoMode, mode);
  bda_.setWord(bda::kCrtcPort, crtcPort());
  bda_.setByte(bda::kModeControl, modeControl_);
}

void VideoAdapter::setCursorShape(std::uint8_t start, std::uint8_t end) {
  crtc_[0x0A] = start;
  crtc_[0x0B] = end;
  bda_.setWord(bda::kCursorShape, static_cast<std::uint16_t>(start << 8 | end));
}

TextCursor VideoAdapter::Cursor() const {
  const bool tall = (cursorStart() & 0x1F) * 2 <= (cursorEnd() & 0x1F);
  return TextCursor{cursorRow_, cursorColumn_, cursorVisible(), tall};
}

void VideoAdapter::setCursorPosition(std::uint8_t row, std::uint8_t column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void VideoAdapter::blankRows(Window w, int from, int to, std::uint8_t attribute) {
  for (int row = from; row <= to; ++row) {
    for (int column = w.left; column <= w.right; ++column)
      cells_[index(row, column)] = Cell{' ', attribute, 0};
  }
}

void VideoAdapter::copyRow(Window w, int from, int to) {
  std::copy(cells_.begin() + static_cast<std::ptrdiff_t>(index(from, w.left)),
            cells_.begin() + static_cast<std::ptrdiff_t>(index(from, w.right) + 1),
            cells_.begin() + static_cast<std::ptrdiff_t>(index(to, w.left)));
}

namespace {
// Clips a window to the screen; rows below the last one are left alone.
bool clip(Window& w, int rows, int columns) {
  w.right = static_cast<std::uint8_t>(std::min<int>(w.right, columns - 1));
  w.bottom = static_cast<std::uint8_t>(std::min<int>(w.bottom, rows - 1));
  return w.top <= w.bottom && w.left <= w.right;
}
}  // namespace

void VideoAdapter::scrollUp(std::uint8_t lines, std::uint8_t attribute, Window w) {
  scroll(lines, attribute, w, true);
}

void VideoAdapter::scrollDown(std::uint8_t lines, std::uint8_t attribute, Window w) {
  scroll(lines, attribute, w, false);
}

void VideoAdapter::scroll(std::uint8_t lines, std::uint8_t attribute, Window w, bool up) {
  if (!clip(w, rows_, columns_)) return;
  const int height = w.bottom - w.top + 1;
  if (lines == 0 || lines >= height) {
    blankRows(w, w.top, w.bottom, attribute);
    lines = 0;
  } else if (up) {
    for (int row = w.top; row + lines <= w.bottom; ++row) copyRow(w, row + lines, row);
    blankRows(w, w.bottom - lines + 1, w.bottom, attribute);
  } else {
    for (int row = w.bottom; row - lines >= w.top; --row) copyRow(w, row - lines, row);
    blankRows(w, w.top, w.top + lines - 1, attribute);
  }
  scrolls_.push_back(ScrollRecord{w, lines, up});
}

void VideoAdapter::writeCharacters(std::uint8_t character, std::uint8_t attribute,
                                   std::uint16_t count) {
  std::size_t at = index(cursorRow_, cursorColumn_);
  for (std::uint16_t i = 0; i < count && at < cells_.size(); ++i, ++at) {
    cells_[at] = Cell{character, attribute, 0};
  }
}

void VideoAdapter::writeOutside(const OutsideCharacter& character, std::uint8_t standIn,
                                std::uint8_t attribute, int width) {
  std::size_t at = index(cursorRow_, cursorColumn_);
  const std::uint16_t number = numberOf(character);
  for (int i = 0; i < width && at < cells_.size(); ++i, ++at) {
    cells_[at] = Cell{standIn, attribute, i == 0 ? number : Cell::kSecondColumn};
  }
}

// The table is emptied when the mode is set; a screen that met more than
// 65,534 different characters since shows the further ones as their stand-in.
std::uint16_t VideoAdapter::numberOf(const OutsideCharacter& character) {
  // Characters take 21 bits.
  const std::uint64_t key = std::uint64_t{character.base} |
                            std::uint64_t{character.marks[0]} << 21 |
                            std::uint64_t{character.marks[1]} << 42;
  if (const auto known = outsideNumbers_.find(key); known != outsideNumbers_.end()) {
    return known->second;
  }
  if (outsideTable_.size() > UINT16_MAX) return 0;
  const auto number = static_cast<std::uint16_t>(outsideTable_.size());
  outsideTable_.push_back(character);
  outsideNumbers_.emplace(key, number);
  return number;
}

void VideoAdapter::setBlinking(bool blinking) {
  if (!hasEgaBios(config_.kind)) return;
  modeControl_ = static_cast<std::uint8_t>(blinking ? modeControl_ | kBlinkEnable
                                                    : modeControl_ & ~kBlinkEnable);
  bda_.setByte(bda::kModeControl, modeControl_);
}

void VideoAdapter::loadFont8x8() {
  if (!hasEgaBios(config_.kind) || config_.tallRows <= 0) return;
  resize(config_.tallRows);
}

EgaInformation VideoAdapter::egaInformation(std::uint8_t bl) const {
  if (!hasEgaBios(config_.kind) || config_.tallRows <= 0) return EgaInformation{bl, 0};
  return EgaInformation{0x03, config_.switches};  // BL: 256 KB of video memory
}

void VideoAdapter::out(std::uint16_t port, std::uint8_t value) {
  const std::uint16_t crtc = crtcPort();
  if (port == crtc) {
    crtcIndex_ = value & 0x1F;
  } else if (port == crtc + 1) {
    crtc_[crtcIndex_] = value;
  } else if (port == crtc + 4) {
    modeControl_ = value;
  }
}

void VideoAdapter::outWord(std::uint16_t port, std::uint16_t value) {
  out(port, static_cast<std::uint8_t>(value));
  out(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint8_t VideoAdapter::in(std::uint16_t port) const {
  // Nothing answers at a port without a device: the bus floats high.
  return port == crtcPort() + 1 ? crtc_[crtcIndex_] : 0xFF;
}

std::vector<ScrollRecord> VideoAdapter::takeScrolls() {
  std::vector<ScrollRecord> taken;
  taken.swap(scrolls_);
  return taken;
}

bool VideoAdapter::takeModeChange() {
  const bool changed = modeChanged_;
  modeChanged_ = false;
  return changed;
}

}  // namespace inkpeek::platform
