// Key words as key codes, on enhanced and standard keyboards.

#include "console/key_input.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace inkpeek::console {
namespace {

TEST(KeyInput, TranslatesKeyWords) {
  struct Case {
    std::uint16_t Word;
    bool Enhanced;
    KeyCode Code;
  };
  const Case cases[] = {
      {0x48E0, true, 0x0148},                           // grey Up
      {0x4800, true, 0x0148},                           // keypad Up
      {0x4800, false, 0x0148}, {0x00E0, true, 0x00E0},  // Alt + keypad 2 2 4
      {0x48E0, false, 0x00E0},                          // no enhanced functions: E0h is a character
      {0xE00D, true, 0x000D},                           // keypad Enter
      {0x0300, true, 0x0103},                           // Ctrl+2
      {0x1E41, true, 0x0041},                           // Shift+A
      {0x1E61, true, 0x0061},  {0x0000, true, 0x0100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TranslateKeyWord(c.Word, c.Enhanced), c.Code) << std::hex << c.Word;
}

TEST(KeyInput, PollAndFlushNeverWait) {
  platform::Bios bios;
  KeyInput keys(bios);
  EXPECT_EQ(keys.PollKey(), 0);
  keys.FlushTypeahead();
  bios.Keyboard.Press(0x1E61);
  EXPECT_TRUE(keys.KeyAvailable());
  EXPECT_TRUE(keys.KeyAvailable());
  EXPECT_EQ(keys.ReadKey(), 'a');
  bios.Keyboard.Press(0x1E61);
  bios.Keyboard.Press(0x48E0);
  keys.FlushTypeahead();
  EXPECT_FALSE(keys.KeyAvailable());
}

// Keys are pressed as deliveries: each inner list is what one read of the
// terminal brought. One key is taken, then the flush runs.
TEST(KeyInput, FlushKeepsOnlyKeysThatArrivedWithTheLastKeyTaken) {
  using Words = std::vector<std::uint16_t>;
  struct Case {
    const char* Name;
    std::vector<Words> Deliveries;
    std::size_t Kept;
  };
  constexpr std::uint16_t kDownWord = 0x50E0;
  const Case cases[] = {
      {"wheel notch in one read", {{kDownWord, kDownWord, kDownWord}}, 2},
      {"paste of two keys", {{0x1E61, 0x3062}}, 1},
      {"held key, one read each", {{kDownWord}, {kDownWord}, {kDownWord}}, 0},
      // The later key waits behind the burst; the flush after the burst's
      // last key throws it away.
      {"burst, then keys typed while it ran", {{kDownWord, kDownWord}, {kDownWord}}, 2},
      {"held key piling up in a later read", {{kDownWord}, {kDownWord, kDownWord, kDownWord}}, 0},
      {"single key", {{kDownWord}}, 0},
  };
  for (const Case& c : cases) {
    platform::Bios bios;
    KeyInput keys(bios);
    for (const Words& words : c.Deliveries)
      bios.Keyboard.Press(std::span<const std::uint16_t>(words));
    keys.ReadKey();
    keys.FlushTypeahead();
    EXPECT_EQ(bios.Keyboard.Waiting(), c.Kept) << c.Name;
  }
}

TEST(KeyInput, FlushAfterTheBurstIsTakenThrowsAwayLaterKeys) {
  platform::Bios bios;
  KeyInput keys(bios);
  const std::uint16_t burst[] = {0x1E61, 0x3062};
  bios.Keyboard.Press(burst);
  EXPECT_EQ(keys.ReadKey(), 'a');
  keys.FlushTypeahead();
  EXPECT_EQ(keys.ReadKey(), 'b');
  bios.Keyboard.Press(0x2E63);  // typed while 'b' ran
  keys.FlushTypeahead();
  EXPECT_FALSE(keys.KeyAvailable());
}

TEST(KeyInput, AQuitRequestEndsEveryWaitWithEscape) {
  platform::Bios bios;
  KeyInput keys(bios);
  bios.Keyboard.Press(0x1E61);
  bios.Keyboard.RequestQuit();
  EXPECT_TRUE(keys.QuitRequested());
  keys.FlushTypeahead();  // ends, though a key always seems to wait
  EXPECT_EQ(keys.ReadKey(), key::kEscape);
  EXPECT_EQ(keys.PollKey(), key::kEscape);
  EXPECT_EQ(keys.ReadKey(), key::kEscape);
}

TEST(KeyInput, InsertKeyTogglesTheInsertState) {
  platform::Bios bios;
  KeyInput keys(bios);
  EXPECT_FALSE(keys.InsertActive());
  bios.Keyboard.Press(0x52E0);
  EXPECT_TRUE(keys.InsertActive());
  EXPECT_EQ(keys.ReadKey(), key::kInsert);
  bios.Keyboard.Press(0x5200);
  EXPECT_FALSE(keys.InsertActive());
}

TEST(KeyInput, StandardKeyboardGetsGreyKeysAsKeypadKeys) {
  platform::Bios bios;
  bios.DataArea.SetByte(platform::bda::kKeyboardFlags, 0);  // as a standard keyboard's BIOS
  KeyInput keys(bios);
  bios.Keyboard.Press(0x48E0);
  EXPECT_EQ(keys.ReadKey(), key::kUp);
}

}  // namespace
}  // namespace inkpeek::console
