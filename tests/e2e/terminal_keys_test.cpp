// Every key the viewer uses, typed into a real pseudo-terminal, must reach the
// program as the key code a PC keyboard gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "console/key_code.h"
#include "pty_session.h"
#include "support/fixture_files.h"
#include "terminal_type_known.h"

namespace inkpeek::testing {
namespace {

struct TypedKey {
  const char* name;
  std::function<void(PtySession&)> type;
  console::KeyCode expected;  // 0: nothing must arrive
};

std::function<void(PtySession&)> key(Key k, KeyModifiers modifiers = {}) {
  return [=](PtySession& session) { session.sendKey(k, modifiers); };
}
std::function<void(PtySession&)> character(char32_t c, KeyModifiers modifiers = {}) {
  return [=](PtySession& session) { session.sendCharacter(c, modifiers); };
}
std::function<void(PtySession&)> bytes(std::string text) {
  return [=](PtySession& session) { session.send(text); };
}

const std::vector<TypedKey>& viewerKeys() {
  static const std::vector<TypedKey> keys = {
      {"Up", key(Key::kUp), console::key::kUp},
      {"Down", key(Key::kDown), console::key::kDown},
      {"Left", key(Key::kLeft), console::key::kLeft},
      {"Right", key(Key::kRight), console::key::kRight},
      {"PgUp", key(Key::kPageUp), console::key::kPageUp},
      {"PgDn", key(Key::kPageDown), console::key::kPageDown},
      {"Home", key(Key::kHome), console::key::kHome},
      {"End", key(Key::kEnd), console::key::kEnd},
      {"Ins", key(Key::kInsert), console::key::kInsert},
      {"Del", key(Key::kDelete), console::key::kDelete},
      {"Ctrl-End", key(Key::kEnd, {.ctrl = true}), console::key::kCtrlEnd},
      {"Backspace (DEL)", key(Key::kBackspace), console::key::kBackspace},
      {"Backspace (^H)", bytes("\b"), console::key::kBackspace},
      {"Enter", key(Key::kEnter), console::key::kEnter},
      {"Esc", key(Key::kEscape), console::key::kEscape},
      {"Tab", key(Key::kTab), console::key::kTab},
      {"F1", key(Key::kF1), 0x013B},
      {"F2", key(Key::kF2), 0x013C},
      {"F3", key(Key::kF3), 0x013D},
      {"F4", key(Key::kF4), 0x013E},
      {"F5", key(Key::kF5), 0x013F},
      {"F6", key(Key::kF6), 0x0140},
      {"F7", key(Key::kF7), 0x0141},
      {"F8", key(Key::kF8), 0x0142},
      {"F9", key(Key::kF9), 0x0143},
      {"Alt-F", character('f', {.alt = true}), console::key::kAltF},
      {"Alt-L", character('l', {.alt = true}), console::key::kAltL},
      {"Alt-P", character('p', {.alt = true}), console::key::kAltP},
      {"Alt-T", character('t', {.alt = true}), console::key::kAltT},
      {"Alt-Shift-F", character('F', {.alt = true}), console::key::kAltF},
      {"q", character('q'), 'q'},
      {"Q", character('Q'), 'Q'},
      {"h", character('h'), 'h'},
      {"H", character('H'), 'H'},
      {"slash", character('/'), '/'},
      {"e acute", character(U'\u00e9'), 0x0082},
      {"box corner", character(U'\u2554'), 0x00C9},
      {"alpha (E0h)", character(U'\u03b1'), 0x00E0},
      {"no CP437 form", character(U'\u20ac'), 0},
      {"Ctrl-C", character('c', {.ctrl = true}), 0x0003},
  };
  return keys;
}

// The terminal here is libvterm, which sends xterm's sequences whatever TERM
// says, as many terminals do: for the other types the keys their terminfo
// entry lacks must still arrive.
class TerminalKeysTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!terminalTypeKnown(GetParam())) {
      GTEST_SKIP() << GetParam() << " is not in terminfo (ncurses-base, ncurses-term)";
    }
  }
  TempDir dir_;
};

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string hex(console::KeyCode code) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", code);
  return text;
}

TEST_P(TerminalKeysTest, EveryViewerKeyArrivesAsItsKeyCode) {
  const std::string record = (dir_.path() / "keys.txt").string();
  PtyOptions options;
  options.term = GetParam();
  PtySession session(INKPEEK_TERMINAL_PROBE, {"keys", record}, options);
  ASSERT_TRUE(session.waitForText("Keys: 0")) << session.screenText();

  int count = 0;
  std::vector<std::string> expected;
  for (const TypedKey& typed : viewerKeys()) {
    typed.type(session);
    if (typed.expected == 0) {
      session.waitQuiet(100ms);
      continue;
    }
    ++count;
    expected.push_back(hex(typed.expected));
    ASSERT_TRUE(session.waitForText("Keys: " + std::to_string(count) + " "))
        << typed.name << "\n"
        << session.screenText();
  }
  session.sendCharacter('q', {.ctrl = true});
  expected.push_back("0011");
  EXPECT_EQ(exitCode(session.waitForExit()), 0);

  const std::vector<std::string> got = linesOf(record);
  ASSERT_EQ(got.size(), expected.size());
  std::size_t at = 0;
  for (const TypedKey& typed : viewerKeys()) {
    if (typed.expected == 0) continue;
    EXPECT_EQ(got[at], expected[at]) << typed.name;
    ++at;
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, TerminalKeysTest,
                         ::testing::Values("xterm-256color", "xterm", "linux", "screen",
                                           "tmux-256color", "rxvt-unicode", "vt220"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace inkpeek::testing
