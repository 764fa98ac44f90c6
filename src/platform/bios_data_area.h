#pragma once
// The BIOS data area at segment 0040h: the bytes the display and keyboard code
// read and write, shared by the video adapter and the keyboard.

#include <array>
#include <cstdint>

namespace inkpeek::platform {

namespace bda {
inline constexpr std::uint8_t kEquipment = 0x10;   // bits 4-5: initial video mode
inline constexpr std::uint8_t kShiftFlags = 0x17;  // bit 7: Insert active
inline constexpr std::uint8_t kVideoMode = 0x49;
inline constexpr std::uint8_t kColumns = 0x4A;      // word
inline constexpr std::uint8_t kRegenSize = 0x4C;    // word
inline constexpr std::uint8_t kCursorShape = 0x60;  // word: start line high, end line low
inline constexpr std::uint8_t kCrtcPort = 0x63;     // word: 3B4h or 3D4h
inline constexpr std::uint8_t kModeControl = 0x65;  // copy of the mode control register
inline constexpr std::uint8_t kRowsMinusOne = 0x84;
inline constexpr std::uint8_t kEgaInfo = 0x87;        // 0: no EGA/VGA BIOS; bit 3: not active
inline constexpr std::uint8_t kKeyboardFlags = 0x96;  // bit 4: enhanced keyboard

inline constexpr std::uint8_t kInsertActive = 0x80;
inline constexpr std::uint8_t kEnhancedKeyboard = 0x10;
}  // namespace bda

class BiosDataArea {
 public:
  std::uint8_t Byte(std::uint8_t offset) const { return bytes_[offset]; }
  void SetByte(std::uint8_t offset, std::uint8_t value) { bytes_[offset] = value; }
  std::uint16_t Word(std::uint8_t offset) const {
    return static_cast<std::uint16_t>(bytes_[offset] | bytes_[(offset + 1) & 0xFF] << 8);
  }
  void SetWord(std::uint8_t offset, std::uint16_t value) {
    bytes_[offset] = static_cast<std::uint8_t>(value);
    bytes_[(offset + 1) & 0xFF] = static_cast<std::uint8_t>(value >> 8);
  }

 private:
  std::array<std::uint8_t, 256> bytes_{};
};

}  // namespace inkpeek::platform
