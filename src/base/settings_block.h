#pragma once
// The persistent settings: 13 bytes behind the marker EEh EEh EEh, kept inside
// the program file itself and loaded with the program. The layout is a file
// format, identical in memory and on disk.

#include <array>
#include <cstdint>
#include <span>

#include "base/attribute.h"

namespace inkpeek {

struct SettingsBlock {
  static constexpr std::size_t kSize = 13;
  static constexpr std::uint8_t kMarkerByte = 0xEE;

  std::array<std::uint8_t, 3> Marker{kMarkerByte, kMarkerByte, kMarkerByte};
  std::uint8_t MarkerEnd = 0x00;  // ends the marker taken as a NUL-terminated text
  Attribute TextAttr = 0xF0;
  Attribute MessageAttr = 0x3F;
  Attribute FindAttr = 0x0B;
  std::uint8_t HueMode = 1;  // 0 off, 1 on, 2 ask about the monitor, 5 end at once
  std::uint8_t ColorMonitor = 1;
  std::uint8_t TabSize = 8;
  Attribute AltTextAttr = 0xF0;
  Attribute AltMessageAttr = 0x3F;
  Attribute AltFindAttr = 0x0B;

  bool HuesOn() const { return (HueMode & 1) != 0; }
  bool OnColourMonitor() const { return ColorMonitor == 1; }
  // Hues on a colour monitor have a colour set of their own, which the colour
  // keys do not step.
  bool ColourSetFixed() const { return (HueMode & ColorMonitor) != 0; }

  std::array<std::uint8_t, kSize> Bytes() const;
  static SettingsBlock FromBytes(std::span<const std::uint8_t, kSize> bytes);
  bool operator==(const SettingsBlock&) const = default;
};

namespace hue_mode {
inline constexpr std::uint8_t kOff = 0;
inline constexpr std::uint8_t kOn = 1;
inline constexpr std::uint8_t kAskMonitor = 2;
inline constexpr std::uint8_t kEndAtOnce = 5;
}  // namespace hue_mode

// Values that sit beside the block in the program but are never written back.
struct FixedConfiguration {
  std::uint8_t ForceTwentyFiveLines = 0;
  std::uint16_t FoundLineRow = 6;
  std::uint16_t MatchedLineRow = 1;
  std::array<Attribute, 3> DefaultAttrs{0xF0, 0x3F, 0x0B};
  std::uint8_t MarginWidth = 1;
  std::array<char, 12> DefaultFileName{};
};

// The settings as a run changes them, and whether they must be saved at exit.
struct Settings {
  SettingsBlock Block;
  FixedConfiguration Fixed;
  bool SettingsChanged = false;
};

// The block as this program file holds it: the shipped values, or the values
// the last run wrote back.
SettingsBlock StoredSettings();

}  // namespace inkpeek
