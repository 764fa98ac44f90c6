// Arbitrary keys into EditLine on the find field (30/30, any character) and
// the tab-size field (2/2, digits only). Checks that the text stays within its
// room, the terminating NUL and the bytes around the buffer are never written,
// nothing outside the field is drawn, and the edit ends as it must.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/characters.h"
#include "console/display_modes.h"
#include "console/key_input.h"
#include "console/line_editor.h"
#include "console/screen.h"
#include "platform/bios.h"

namespace {

using inkpeek::platform::BiosKeyboard;

// Presses one key per wait, so that Insert toggles between keys as typed.
class FuzzedKeys final : public inkpeek::platform::KeySource {
 public:
  explicit FuzzedKeys(std::vector<std::uint16_t> words) : words_(std::move(words)) {}
  void WaitForKeys(BiosKeyboard& keyboard) override {
    if (next_ == words_.size()) throw inkpeek::platform::KeyboardClosed();
    keyboard.Press(words_[next_++]);
  }
  void PollKeys(BiosKeyboard&) override {}

 private:
  std::vector<std::uint16_t> words_;
  std::size_t next_ = 0;
};

// The editing keys, Insert, a few ignored keys and typical characters, so that
// short inputs reach every branch; any other key word is taken raw.
constexpr std::array<std::uint16_t, 16> kKeys{0x4BE0, 0x4DE0, 0x47E0, 0x4FE0, 0x75E0, 0x53E0,
                                              0x0E08, 0x52E0, 0x0F09, 0x48E0, 0x0231, 0x0332,
                                              0x1E61, 0x3920, 0x1C0D, 0x011B};

std::vector<std::uint16_t> MakeKeys(FuzzedDataProvider& input) {
  std::vector<std::uint16_t> words;
  while (input.remaining_bytes() > 0 && words.size() < 200) {
    if (input.ConsumeBool()) {
      words.push_back(input.ConsumeIntegral<std::uint16_t>());
    } else {
      words.push_back(kKeys[input.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)]);
    }
  }
  words.push_back(0x1C0D);  // the edit must end
  return words;
}

struct Shape {
  std::uint8_t MaxLength, FieldWidth, Column, Mode;
};

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkpeek;
  FuzzedDataProvider input(data, size);
  const bool tabSize = input.ConsumeBool();
  const Shape shape = tabSize ? Shape{2, 2, 11, console::edit_mode::kDigitsOnly}
                              : Shape{30, 30, 34, console::edit_mode::kAnyCharacter};
  constexpr std::uint8_t kRow = 24;
  constexpr std::uint8_t kGuard = 0xA5;

  // The buffer between guard bytes: [guard][text room][NUL][guard].
  std::vector<std::uint8_t> buffer(shape.MaxLength + 3u, kGuard);
  std::uint8_t* text = buffer.data() + 1;
  std::memset(text, ' ', shape.MaxLength);
  if (!tabSize) {
    const std::string initial = input.ConsumeRandomLengthString(shape.MaxLength);
    std::memcpy(text, initial.c_str(), initial.size() + 1);
  }
  text[shape.MaxLength] = 0;

  platform::Bios bios;
  Layout layout;
  SettingsBlock settings;
  console::Screen screen(bios.Adapter, settings, layout);
  console::KeyInput keys(bios);
  console::DisplayModes modes(bios, layout, screen, false);
  console::LineEditor editor(keys, screen, modes, settings);
  FuzzedKeys source(MakeKeys(input));
  bios.Keyboard.Attach(&source);
  bios.Adapter.SetCursorPosition(kRow, 0);
  bios.Adapter.WriteCharacters('#', 0x07, 80);

  const console::KeyCode result =
      editor.EditLine(text, shape.MaxLength, shape.FieldWidth, kRow, shape.Column, shape.Mode);

  Check(result == console::key::kEnter || result == console::key::kEscape, "ended by Enter or Esc");
  Check(buffer.front() == kGuard && buffer.back() == kGuard, "bytes around the buffer");
  Check(text[shape.MaxLength] == 0, "the NUL at the maximum length");
  const std::size_t length = std::strlen(reinterpret_cast<const char*>(text));
  Check(length <= shape.MaxLength, "length within the maximum");
  Check(length == 0 || text[length - 1] != ' ', "trailing blanks trimmed");
  for (std::size_t i = 0; tabSize && i < length; ++i) {
    Check(text[i] == ' ' || IsDigit(text[i]), "digits only");
  }
  for (int column = 0; column < 80; ++column) {
    const bool inField = column >= shape.Column && column < shape.Column + shape.FieldWidth;
    const platform::Cell cell = bios.Adapter.CellAt(kRow, column);
    Check(inField ? cell.Attr == settings.MessageAttr : cell == platform::Cell{'#', 0x07, 0},
          "only the field drawn, in the message colours");
  }
  Check(!bios.Adapter.CursorVisible(), "cursor hidden at the end");
  return 0;
}
