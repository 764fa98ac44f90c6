#include "base/settings_block.h"

namespace inkpeek {
namespace {

// The one copy of the marker in the program file. `volatile` keeps the bytes
// in the data section as written, so the settings write-back finds them and
// the compiler never folds them into code.
[[gnu::used]] const volatile std::uint8_t kStoredBlock[SettingsBlock::kSize] = {
    0xEE, 0xEE, 0xEE, 0x00, 0xF0, 0x3F, 0x0B, 0x01, 0x01, 0x08, 0xF0, 0x3F, 0x0B};

}  // namespace

std::array<std::uint8_t, SettingsBlock::kSize> SettingsBlock::Bytes() const {
  return {Marker[0], Marker[1],    Marker[2], MarkerEnd,   TextAttr,       MessageAttr, FindAttr,
          HueMode,   ColorMonitor, TabSize,   AltTextAttr, AltMessageAttr, AltFindAttr};
}

SettingsBlock SettingsBlock::FromBytes(std::span<const std::uint8_t, kSize> b) {
  SettingsBlock block;
  block.Marker = {b[0], b[1], b[2]};
  block.MarkerEnd = b[3];
  block.TextAttr = b[4];
  block.MessageAttr = b[5];
  block.FindAttr = b[6];
  block.HueMode = b[7];
  block.ColorMonitor = b[8];
  block.TabSize = b[9];
  block.AltTextAttr = b[10];
  block.AltMessageAttr = b[11];
  block.AltFindAttr = b[12];
  return block;
}

SettingsBlock StoredSettings() {
  std::array<std::uint8_t, SettingsBlock::kSize> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = kStoredBlock[i];
  return SettingsBlock::FromBytes(bytes);
}

}  // namespace inkpeek
