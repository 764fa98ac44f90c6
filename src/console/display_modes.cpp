#include "console/display_modes.h"

#include <algorithm>
#include <array>

namespace inkpeek::console {
namespace {

namespace bda = platform::bda;

constexpr std::uint8_t kVideoModeBits = 0x30;
constexpr std::uint8_t kColourEquipment = 0x20;
constexpr std::uint8_t kMonoEquipment = 0x30;
constexpr std::uint8_t kEgaNotActive = 0x08;
using platform::kBlinkEnable;
constexpr std::uint8_t kHiddenCursor = 0x20;
constexpr std::uint8_t kCrtcCursorLow = 0x0F;
constexpr std::uint8_t kCrtcCursorStart = 0x0A;
constexpr std::uint8_t kCrtcCursorEnd = 0x0B;

// What the adapter's switch setting (halved) allows for the 8x8 font:
// 01h colour, 00h monochrome, FFh unusable.
constexpr std::array<std::uint8_t, 6> kSwitchUse{0xFF, 0x01, 0x00, 0xFF, 0x01, 0x00};

std::uint8_t ExtraRowsForRegenSize(std::uint16_t regen) {
  if (regen < 6880) return 0;
  if (regen < 8000) return 18;
  if (regen < 8500) return 25;
  return 28;
}

using platform::kTwentyFiveLines;

// The rows an EGA/VGA BIOS records for the mode in force; 25 where no such
// BIOS keeps the count.
int RecordedRows(const platform::BiosDataArea& bda) {
  const std::uint8_t rowsMinusOne = bda.Byte(bda::kRowsMinusOne);
  return rowsMinusOne != 0 ? rowsMinusOne + 1 : kTwentyFiveLines;
}

// The rows past 25 of the mode in force. Where a BIOS records a mode taller
// than 25 lines, its record decides: an adapter as tall as a terminal can
// have any number of rows in its 8x8 mode, and its regen size, rounded up to
// whole pages, can pass the next taller layout's threshold (42 rows of 160
// bytes round up past 43 rows'). At 43, 50 and 53 rows both measures agree.
std::uint8_t ExtraRowsOf(const platform::BiosDataArea& bda) {
  const int beyondTwentyFive = RecordedRows(bda) - kTwentyFiveLines;
  if (beyondTwentyFive > 0) return static_cast<std::uint8_t>(beyondTwentyFive);
  return ExtraRowsForRegenSize(bda.Word(bda::kRegenSize));
}

}  // namespace

void DisplayModes::DetectRows() {
  forceTwentyFiveLines_ = forceTwentyFiveLines_ && firstDetection_;
  if (forceTwentyFiveLines_) {
    layout_.ExtraRows = 0;
    firstDetection_ = false;
    TwentyFiveLineSetUp();
    return;
  }
  layout_.ExtraRows = ExtraRowsOf(bios_.DataArea);
  if (layout_.ExtraRows == 0) {
    TwentyFiveLineSetUp();
  } else {
    Font8x8SetUp();
  }
}

void DisplayModes::TwentyFiveLineSetUp() {
  SetColourTextMode();
  CommonTail();
}

void DisplayModes::Font8x8SetUp() {
  SetFont8x8Mode();
  CommonTail();
}

void DisplayModes::CommonTail() {
  HideCursor();
  SelectBrightBackgrounds();
  // A terminal shorter than 25 rows has a shorter 25-line mode.
  const int missingRows = std::max(kTwentyFiveLines - RecordedRows(bios_.DataArea), 0);
  layout_.RowsPerPage = static_cast<std::uint8_t>(23 + layout_.ExtraRows - missingRows);
  screen_.ClearTextArea();
}

bool DisplayModes::SetColourTextMode() {
  if (!ProbeCrtc(platform::VideoAdapter::kColourCrtc)) return false;
  const std::uint8_t equipment = bios_.DataArea.Byte(bda::kEquipment);
  const auto colour = static_cast<std::uint8_t>((equipment & ~kVideoModeBits) | kColourEquipment);
  bios_.DataArea.SetByte(bda::kEquipment, colour);
  const std::uint8_t egaInfo = bios_.DataArea.Byte(bda::kEgaInfo);
  // Tell the EGA/VGA BIOS that the active display has changed.
  if (colour != equipment && egaInfo != 0)
    bios_.DataArea.SetByte(bda::kEgaInfo, egaInfo ^ kEgaNotActive);
  bios_.Adapter.SetMode(0x03);
  return true;
}

bool DisplayModes::SetFont8x8Mode() {
  const platform::EgaInformation info = bios_.Adapter.QueryEgaInformation(0x10);
  if (info.Bl == 0x10) return false;  // no EGA or VGA answered
  const std::size_t index = info.Cl >> 1;
  const std::uint8_t use = index < kSwitchUse.size() ? kSwitchUse[index] : 0xFF;
  if (use == 0xFF) return false;
  const bool colour = use == 0x01;
  const std::uint8_t equipment = bios_.DataArea.Byte(bda::kEquipment);
  bios_.DataArea.SetByte(bda::kEquipment,
                         static_cast<std::uint8_t>((equipment & ~kVideoModeBits) |
                                                   (colour ? kColourEquipment : kMonoEquipment)));
  bios_.Adapter.SetMode(colour ? 0x03 : 0x07);
  bios_.Adapter.LoadFont8x8();
  return true;
}

int DisplayModes::QueryScreenRows() const {
  const auto rowsMinusOne = static_cast<std::int8_t>(bios_.DataArea.Byte(bda::kRowsMinusOne));
  return rowsMinusOne > 10 ? rowsMinusOne + 1 : 25;
}

void DisplayModes::WriteCursorShapeToCrtc(std::uint8_t start, std::uint8_t end) {
  const std::uint16_t port = bios_.DataArea.Word(bda::kCrtcPort);
  bios_.Adapter.WritePortWord(port, static_cast<std::uint16_t>(start << 8 | kCrtcCursorStart));
  bios_.Adapter.WritePortWord(port, static_cast<std::uint16_t>(end << 8 | kCrtcCursorEnd));
  bios_.DataArea.SetWord(bda::kCursorShape, static_cast<std::uint16_t>(start << 8 | end));
}

void DisplayModes::ShowCursor(int row, int column) {
  bios_.Adapter.SetCursorPosition(static_cast<std::uint8_t>(row),
                                  static_cast<std::uint8_t>(column));
  const int rows = QueryScreenRows();
  std::uint8_t start = 0x05;
  std::uint8_t end = 0x07;
  const bool monochrome =
      bios_.DataArea.Word(bda::kCrtcPort) == platform::VideoAdapter::kMonoCrtc && rows < 29;
  if (monochrome) {
    start = 0x0C;
    end = 0x0D;
  }
  if (bios_.DataArea.Byte(bda::kShiftFlags) & bda::kInsertActive)
    start = static_cast<std::uint8_t>(start >> 1);
  // The BIOS call miscomputes the shape of the 43-line and monochrome screens,
  // so those get the registers written directly.
  if (monochrome || (rows >= 29 && rows < 45)) {
    WriteCursorShapeToCrtc(start, end);
  } else {
    bios_.Adapter.SetCursorShape(start, end);
  }
}

void DisplayModes::HideCursor() {
  bios_.Adapter.SetCursorShape(kHiddenCursor, kHiddenCursor);
}

void DisplayModes::SelectBlinkMeaning(bool blinking) {
  const std::uint8_t egaInfo = bios_.DataArea.Byte(bda::kEgaInfo);
  if (egaInfo == 0 || (egaInfo & kEgaNotActive) != 0) {
    // A CGA or MDA is the active display: program its mode control register.
    const std::uint16_t port = static_cast<std::uint16_t>(bios_.DataArea.Word(bda::kCrtcPort) + 4);
    const std::uint8_t copy = bios_.DataArea.Byte(bda::kModeControl);
    const auto value =
        static_cast<std::uint8_t>(blinking ? copy | kBlinkEnable : copy & ~kBlinkEnable);
    bios_.Adapter.WritePort(port, value);
    bios_.DataArea.SetByte(bda::kModeControl, value);
    return;
  }
  bios_.Adapter.SetBlinking(blinking);
}

void DisplayModes::SelectBrightBackgrounds() {
  SelectBlinkMeaning(false);
}
void DisplayModes::SelectBlinking() {
  SelectBlinkMeaning(true);
}

bool DisplayModes::ProbeCrtc(std::uint16_t indexPort) {
  const auto dataPort = static_cast<std::uint16_t>(indexPort + 1);
  bios_.Adapter.WritePort(indexPort, kCrtcCursorLow);
  const std::uint8_t kept = bios_.Adapter.ReadPort(dataPort);
  bios_.Adapter.WritePort(dataPort, 0x66);
  const std::uint8_t answer = bios_.Adapter.ReadPort(dataPort);
  bios_.Adapter.WritePort(dataPort, kept);
  return answer == 0x66;
}

}  // namespace inkpeek::console
