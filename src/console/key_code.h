#pragma once
// Key codes: 0100h + scan code for a key without a character (cursor and
// editing keys, function keys, Alt combinations), the code-page-437 character
// with high byte 00h for every other key. A read never gives 0.

#include <cstdint>

namespace inkpeek::console {

using KeyCode = std::uint16_t;

namespace key {
inline constexpr KeyCode kCtrlC = 0x0003;
inline constexpr KeyCode kBackspace = 0x0008;
inline constexpr KeyCode kTab = 0x0009;
inline constexpr KeyCode kEnter = 0x000D;
inline constexpr KeyCode kEscape = 0x001B;
inline constexpr KeyCode kAltT = 0x0114;
inline constexpr KeyCode kAltP = 0x0119;
inline constexpr KeyCode kAltF = 0x0121;
inline constexpr KeyCode kAltL = 0x0126;
inline constexpr KeyCode kF1 = 0x013B;
inline constexpr KeyCode kF2 = 0x013C;
inline constexpr KeyCode kF3 = 0x013D;
inline constexpr KeyCode kF4 = 0x013E;
inline constexpr KeyCode kF5 = 0x013F;
inline constexpr KeyCode kF6 = 0x0140;
inline constexpr KeyCode kF9 = 0x0143;
inline constexpr KeyCode kHome = 0x0147;
inline constexpr KeyCode kUp = 0x0148;
inline constexpr KeyCode kPageUp = 0x0149;
inline constexpr KeyCode kLeft = 0x014B;
inline constexpr KeyCode kRight = 0x014D;
inline constexpr KeyCode kEnd = 0x014F;
inline constexpr KeyCode kDown = 0x0150;
inline constexpr KeyCode kPageDown = 0x0151;
inline constexpr KeyCode kInsert = 0x0152;
inline constexpr KeyCode kDelete = 0x0153;
inline constexpr KeyCode kCtrlEnd = 0x0175;

constexpr bool IsExtended(KeyCode k) {
  return (k & 0xFF00) != 0;
}
constexpr std::uint8_t ScanCodeOf(KeyCode k) {
  return static_cast<std::uint8_t>(k & 0xFF);
}
// The keys that give up long work at start-up (reading the file, copying
// piped text): Q in either case, Esc and Ctrl+C.
constexpr bool IsStopKey(KeyCode k) {
  return k == 'q' || k == 'Q' || k == kEscape || k == kCtrlC;
}

}  // namespace key

}  // namespace inkpeek::console
