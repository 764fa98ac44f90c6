/*
 * Models a PC text adapter over a single array of cells. The constructor and every accepted mode
 * set go through Resize, which lays out blank cells for the current row count and copies rows,
 * columns and regen size into the BIOS data area. The INT 10h services edit cells and CRTC
 * registers. Scrolls are logged for the terminal to replay, and a mode-change flag tells the
 * terminal to repaint instead. Terminal resizes arrive as an offered Config, which is applied only
 * when the program calls one of the Take methods.
 */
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
std::uint16_t RegenSize(int rows) {
  const int bytes = rows * VideoAdapter::kColumns * 2;
  // For 50 rows: 50 × 80 × 2 = 8000 bytes, and rounding up to whole pages gives 8192 (2000h). For
  // 43 rows, 6880 bytes round up to 6912.
  return static_cast<std::uint16_t>((bytes + 255) / 256 * 256);
}

bool HasEgaBios(AdapterKind kind) {
  return kind == AdapterKind::kEga || kind == AdapterKind::kVga;
}

}  // namespace

VideoAdapter::Config VideoAdapter::AsTallAs(int rows, int columns) {
  constexpr int kEgaFontRows = 43;
  Config config;
  // For 50 rows this gives a VGA with TextRows 25, TallRows 50 and StartRows 50. For 20 rows it
  // gives TextRows 20 and TallRows 0, so the 8x8 font is never loaded.
  config.Kind = rows == kEgaFontRows ? AdapterKind::kEga : AdapterKind::kVga;
  config.TextRows = std::min(rows, kTwentyFiveLines);
  config.TallRows = rows > kTwentyFiveLines ? rows : 0;
  config.StartRows = rows;
  config.Columns = columns;
  return config;
}

VideoAdapter::VideoAdapter(BiosDataArea& bda, Config config) : bda_(bda), config_(config) {
  const bool mono = config_.Kind == AdapterKind::kMda;
  // The BIOS bytes are set before StartMode, so that SetMode and Resize find the adapter kind
  // already recorded.
  bda_.SetByte(bda::kEquipment, mono ? 0x30 : 0x20);
  bda_.SetByte(bda::kEgaInfo, HasEgaBios(config_.Kind) ? kEgaActive : 0);
  StartMode();
}

void VideoAdapter::StartMode() {
  SetMode(config_.Kind == AdapterKind::kMda ? 0x07 : 0x03);
  // SetMode always resizes to TextRows, so the font load must come after it to reach the taller
  // start height.
  if (config_.StartRows > config_.TextRows && config_.TallRows > 0) LoadFont8x8();
}

bool VideoAdapter::TakeOfferedHeight() {
  if (!offered_) return false;
  config_ = *offered_;
  offered_.reset();
  // The EGA byte is rewritten because the offered config may switch between EGA and VGA, for
  // example at 43 rows.
  bda_.SetByte(bda::kEgaInfo, HasEgaBios(config_.Kind) ? kEgaActive : 0);
  StartMode();
  return true;
}

bool VideoAdapter::TakeOfferedWidth() {
  if (!offered_) return false;
  Config sameWidth = *offered_;
  sameWidth.Columns = config_.Columns;
  // The offer is accepted only if it equals the current config once its width is ignored. Any
  // difference in kind, rows or switches leaves the offer pending for TakeOfferedHeight.
  if (sameWidth != config_) return false;
  config_ = *offered_;
  offered_.reset();
  // The mode, cursor and row count stay as they are. Resize lays the cells out blank at the new
  // width and flags a mode change, so the terminal repaints.
  Resize(rows_);
  return true;
}

std::uint16_t VideoAdapter::CrtcPort() const {
  // Mode 07h uses the monochrome CRTC port even on a colour adapter.
  return mode_ == 0x07 || config_.Kind == AdapterKind::kMda ? kMonoCrtc : kColourCrtc;
}

void VideoAdapter::Resize(int rows) {
  rows_ = rows;
  columns_ = config_.Columns;
  cells_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_), Cell{});
  // The table restarts with two entries, so numbers 0 and 1 stay reserved for "none" and for the
  // second column of a wide character.
  outsideTable_.assign(Cell::kSecondColumn + 1, OutsideCharacter{});
  outsideNumbers_.clear();
  bda_.SetWord(bda::kRegenSize, RegenSize(rows));
  bda_.SetWord(bda::kColumns, static_cast<std::uint16_t>(columns_));
  // Only an EGA or VGA BIOS keeps the row count. Other kinds store 0 here.
  bda_.SetByte(bda::kRowsMinusOne,
               HasEgaBios(config_.Kind) ? static_cast<std::uint8_t>(rows - 1) : 0);
  // Scrolls recorded against the old layout no longer apply, so they are dropped and the
  // mode-change flag asks for a full repaint.
  scrolls_.clear();
  modeChanged_ = true;
}

void VideoAdapter::SetMode(std::uint8_t mode) {
  const bool mono = config_.Kind == AdapterKind::kMda;
  // An MDA ignores a request for any mode other than 07h, so its cells and BIOS bytes stay as they
  // were.
  if (mono && mode != 0x07) return;  // an MDA offers no colour mode
  mode_ = mode;
  // Setting a mode drops back to TextRows even if the 8x8 font was loaded; LoadFont8x8 must be
  // called again to get the tall screen.
  Resize(config_.TextRows);
  cursorRow_ = cursorColumn_ = 0;
  const bool monoMode = mode == 0x07;
  // The cursor shape is reset together with the mode, and the blink bit returns with
  // kTextModeControl.
  SetCursorShape(monoMode ? 0x0B : 0x06, monoMode ? 0x0C : 0x07);
  modeControl_ = kTextModeControl;
  bda_.SetByte(bda::kVideoMode, mode);
  // mode_ is set above, so CrtcPort already reflects the new mode when its port is stored here.
  bda_.SetWord(bda::kCrtcPort, CrtcPort());
  bda_.SetByte(bda::kModeControl, modeControl_);
}

void VideoAdapter::SetCursorShape(std::uint8_t start, std::uint8_t end) {
  crtc_[0x0A] = start;
  crtc_[0x0B] = end;
  // The BIOS word holds the start line in the high byte and the end line in the low byte.
  bda_.SetWord(bda::kCursorShape, static_cast<std::uint16_t>(start << 8 | end));
}

TextCursor VideoAdapter::Cursor() const {
  // A cursor is tall when its start line is at most half its end line. For mono 0Bh..0Ch, 22 <= 12
  // is false; for 00h..07h, 0 <= 7 is true.
  const bool tall = (CursorStart() & 0x1F) * 2 <= (CursorEnd() & 0x1F);
  return TextCursor{cursorRow_, cursorColumn_, CursorVisible(), tall};
}

void VideoAdapter::SetCursorPosition(std::uint8_t row, std::uint8_t column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void VideoAdapter::BlankRows(Window w, int from, int to, std::uint8_t attribute) {
  // The row range is inclusive, and so are the window's columns.
  for (int row = from; row <= to; ++row) {
    for (int column = w.Left; column <= w.Right; ++column)
      cells_[Index(row, column)] = Cell{' ', attribute, 0};
  }
}

void VideoAdapter::CopyRow(Window w, int from, int to) {
  // This copies columns Left through Right of row `from` over the same columns of row `to`. The
  // end iterator is one past Right.
  std::copy(cells_.begin() + static_cast<std::ptrdiff_t>(Index(from, w.Left)),
            cells_.begin() + static_cast<std::ptrdiff_t>(Index(from, w.Right) + 1),
            cells_.begin() + static_cast<std::ptrdiff_t>(Index(to, w.Left)));
}

namespace {
// Clips a window to the screen; rows below the last one are left alone.
bool Clip(Window& w, int rows, int columns) {
  // Only Right and Bottom are clamped. A Top or Left beyond the screen fails the check below, so
  // nothing is scrolled.
  w.Right = static_cast<std::uint8_t>(std::min<int>(w.Right, columns - 1));
  w.Bottom = static_cast<std::uint8_t>(std::min<int>(w.Bottom, rows - 1));
  return w.Top <= w.Bottom && w.Left <= w.Right;
}
}  // namespace

void VideoAdapter::ScrollUp(std::uint8_t lines, std::uint8_t attribute, Window w) {
  Scroll(lines, attribute, w, true);
}

void VideoAdapter::ScrollDown(std::uint8_t lines, std::uint8_t attribute, Window w) {
  Scroll(lines, attribute, w, false);
}

void VideoAdapter::Scroll(std::uint8_t lines, std::uint8_t attribute, Window w, bool up) {
  if (!Clip(w, rows_, columns_)) return;
  const int height = w.Bottom - w.Top + 1;
  // A count of 0, or one at least as tall as the window, blanks the whole window. It is recorded
  // as 0 lines, which the terminal reads as a blank.
  if (lines == 0 || lines >= height) {
    BlankRows(w, w.Top, w.Bottom, attribute);
    lines = 0;
  } else if (up) {
    // The copy goes from the top downward, so each source row is read before it is overwritten.
    // For rows 2..10 and 3 lines, rows 2..7 take 5..10, then rows 8..10 are blanked.
    for (int row = w.Top; row + lines <= w.Bottom; ++row) CopyRow(w, row + lines, row);
    BlankRows(w, w.Bottom - lines + 1, w.Bottom, attribute);
  } else {
    // This mirrors the upward case, copying from the bottom upward for the same reason.
    for (int row = w.Bottom; row - lines >= w.Top; --row) CopyRow(w, row - lines, row);
    BlankRows(w, w.Top, w.Top + lines - 1, attribute);
  }
  scrolls_.push_back(ScrollRecord{w, lines, up});
}

void VideoAdapter::WriteCharacters(std::uint8_t character, std::uint8_t attribute,
                                   std::uint16_t count) {
  std::size_t at = Index(cursorRow_, cursorColumn_);
  // The cursor does not move. Because the index is linear, a run past the row end continues on the
  // next row, and it stops at the last cell of the screen.
  for (std::uint16_t i = 0; i < count && at < cells_.size(); ++i, ++at) {
    cells_[at] = Cell{character, attribute, 0};
  }
}

void VideoAdapter::WriteOutside(const OutsideCharacter& character, std::uint8_t standIn,
                                std::uint8_t attribute, int width) {
  std::size_t at = Index(cursorRow_, cursorColumn_);
  const std::uint16_t number = NumberOf(character);
  for (int i = 0; i < width && at < cells_.size(); ++i, ++at) {
    // Only the first cell carries the character's table number. The second cell of a wide
    // character is marked so that the terminal skips it.
    cells_[at] = Cell{standIn, attribute, i == 0 ? number : Cell::kSecondColumn};
  }
}

// The table is emptied when the mode is set; a screen that met more than
// 65,534 different characters since shows the further ones as their stand-in.
std::uint16_t VideoAdapter::NumberOf(const OutsideCharacter& character) {
  // Characters take 21 bits.
  const std::uint64_t key = std::uint64_t{character.Base} |
                            std::uint64_t{character.Marks[0]} << 21 |
                            std::uint64_t{character.Marks[1]} << 42;
  // A character already in the table keeps its number, so repeating it does not grow the table.
  if (const auto known = outsideNumbers_.find(key); known != outsideNumbers_.end()) {
    return known->second;
  }
  if (outsideTable_.size() > UINT16_MAX) return 0;
  const auto number = static_cast<std::uint16_t>(outsideTable_.size());
  outsideTable_.push_back(character);
  outsideNumbers_.emplace(key, number);
  return number;
}

void VideoAdapter::SetBlinking(bool blinking) {
  // Only an EGA or VGA BIOS offers this service; other adapters keep their mode control value.
  if (!HasEgaBios(config_.Kind)) return;
  modeControl_ = static_cast<std::uint8_t>(blinking ? modeControl_ | kBlinkEnable
                                                    : modeControl_ & ~kBlinkEnable);
  bda_.SetByte(bda::kModeControl, modeControl_);
}

void VideoAdapter::LoadFont8x8() {
  if (!HasEgaBios(config_.Kind) || config_.TallRows <= 0) return;
  // The mode number is kept, so mode_ and the BIOS mode byte still report 03h or 07h with the
  // taller row count.
  Resize(config_.TallRows);
}

EgaInformation VideoAdapter::QueryEgaInformation(std::uint8_t bl) const {
  // A config with no tall rows answers as if no EGA were present, returning BL unchanged.
  if (!HasEgaBios(config_.Kind) || config_.TallRows <= 0) return EgaInformation{bl, 0};
  return EgaInformation{0x03, config_.Switches};  // BL: 256 KB of video memory
}

void VideoAdapter::WritePort(std::uint16_t port, std::uint8_t value) {
  const std::uint16_t crtc = CrtcPort();
  if (port == crtc) {
    // The index is masked to five bits, which keeps it within the 32 registers in crtc_.
    crtcIndex_ = value & 0x1F;
  } else if (port == crtc + 1) {
    crtc_[crtcIndex_] = value;
  } else if (port == crtc + 4) {
    // Unlike SetBlinking, a write to this port does not update the BIOS mode control byte.
    modeControl_ = value;
  }
}

void VideoAdapter::WritePortWord(std::uint16_t port, std::uint16_t value) {
  // The low byte goes to the index port and the high byte to the data port. Writing 200Ah to 3D4h
  // selects register 0Ah and stores 20h, which hides the cursor.
  WritePort(port, static_cast<std::uint8_t>(value));
  WritePort(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint8_t VideoAdapter::ReadPort(std::uint16_t port) const {
  // Nothing answers at a port without a device: the bus floats high.
  return port == CrtcPort() + 1 ? crtc_[crtcIndex_] : 0xFF;
}

std::vector<ScrollRecord> VideoAdapter::TakeScrolls() {
  std::vector<ScrollRecord> taken;
  // Swapping leaves the member empty, so each scroll is handed out once.
  taken.swap(scrolls_);
  return taken;
}

bool VideoAdapter::TakeModeChange() {
  // The flag starts true, so the first call after construction always reports a change.
  const bool changed = modeChanged_;
  modeChanged_ = false;
  return changed;
}

}  // namespace inkpeek::platform
