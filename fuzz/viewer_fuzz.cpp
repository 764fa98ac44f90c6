// The whole viewer on the stand-in platform with an arbitrary file and an
// arbitrary sequence of keys. Input: a settings byte, an adapter byte, a
// 16-bit file length, the file, then BIOS key words, two bytes each. The
// adapter byte chooses the adapter's kind and its width; its top bit puts a
// UTF-8 byte-order mark before the file, which makes it UTF-8 text whatever it
// holds, valid or not.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/allocator.h"
#include "platform/bios.h"
#include "shell/viewer.h"
#include "support/virtual_file_dos.h"

namespace {

using namespace inkpeek;

// Presses the input's keys one at a time; when they run out, the keyboard closes.
class FuzzedKeys final : public platform::KeySource {
 public:
  FuzzedKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  void WaitForKeys(platform::BiosKeyboard& keyboard) override {
    if (at_ + 2 > size_) throw platform::KeyboardClosed();
    keyboard.Press(static_cast<std::uint16_t>(data_[at_] | data_[at_ + 1] << 8));
    at_ += 2;
  }
  void PollKeys(platform::BiosKeyboard&) override {}

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

platform::VideoAdapter::Config AdapterKindFor(std::uint8_t choice) {
  switch (choice % 5) {
    case 0:
      return {platform::AdapterKind::kVga, 25, 50, 9};
    case 1:
      return {platform::AdapterKind::kVga, 50, 50, 9};
    case 2:
      return {platform::AdapterKind::kEga, 43, 43, 9};
    case 3:
      return {platform::AdapterKind::kCga, 25, 0, 9};
    default:
      return {platform::AdapterKind::kMda, 25, 0, 9};
  }
}

// The kind, and a width: the PC's, or a wide terminal's.
platform::VideoAdapter::Config AdapterFor(std::uint8_t choice) {
  constexpr int kWidths[] = {80, 81, 132, 255};
  platform::VideoAdapter::Config config = AdapterKindFor(choice);
  config.Columns = kWidths[(choice / 5) % 4];
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint8_t settingsChoice = data[0];
  const std::size_t length = std::min<std::size_t>(data[2] | data[3] << 8, size - 4);
  testing::VirtualFileDos dos("fuzzed.txt", 0);
  const bool utf8 = (data[1] & 0x80) != 0;
  dos.Put(0, (utf8 ? std::string("\xEF\xBB\xBF") : std::string()) +
                 std::string(reinterpret_cast<const char*>(data + 4), length));
  platform::Bios bios(AdapterFor(data[1] & 0x7F));
  FuzzedKeys keys(data + 4 + length, size - 4 - length);
  bios.Keyboard.Attach(&keys);
  platform::Allocator memory;
  SettingsBlock settings;
  settings.HueMode = settingsChoice & 1;
  settings.ColorMonitor = (settingsChoice >> 1) & 1;
  settings.TabSize = static_cast<std::uint8_t>((settingsChoice >> 2) % 60);
  shell::Viewer viewer({dos.Services(), memory, bios}, settings);
  viewer.Run();
  return 0;
}
