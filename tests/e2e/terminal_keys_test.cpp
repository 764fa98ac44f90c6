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

// One row of the table: how to type a key into the session and the code the probe must record for
// it.
struct TypedKey {
  const char* Name;
  std::function<void(PtySession&)> Type;
  console::KeyCode Expected;  // 0: nothing must arrive
};

// The actions are built now and run later, so the table can exist before any session does; the key
// and modifiers are captured by value.
std::function<void(PtySession&)> Key(Key k, KeyModifiers modifiers = {}) {
  return [=](PtySession& session) { session.SendKey(k, modifiers); };
}
std::function<void(PtySession&)> Character(char32_t c, KeyModifiers modifiers = {}) {
  return [=](PtySession& session) { session.SendCharacter(c, modifiers); };
}
// Raw bytes cover a key with a second encoding, such as ^H for Backspace beside DEL.
std::function<void(PtySession&)> Bytes(std::string text) {
  return [=](PtySession& session) { session.Send(text); };
}

// Built once and returned by reference, so both walks over it in the test see the same rows in the
// same order.
const std::vector<TypedKey>& ViewerKeys() {
  static const std::vector<TypedKey> kKeys = {
      {"Up", Key(Key::kUp), console::key::kUp},
      {"Down", Key(Key::kDown), console::key::kDown},
      {"Left", Key(Key::kLeft), console::key::kLeft},
      {"Right", Key(Key::kRight), console::key::kRight},
      {"PgUp", Key(Key::kPageUp), console::key::kPageUp},
      {"PgDn", Key(Key::kPageDown), console::key::kPageDown},
      {"Home", Key(Key::kHome), console::key::kHome},
      {"End", Key(Key::kEnd), console::key::kEnd},
      {"Ins", Key(Key::kInsert), console::key::kInsert},
      {"Del", Key(Key::kDelete), console::key::kDelete},
      {"Ctrl-End", Key(Key::kEnd, {.Ctrl = true}), console::key::kCtrlEnd},
      {"Backspace (DEL)", Key(Key::kBackspace), console::key::kBackspace},
      {"Backspace (^H)", Bytes("\b"), console::key::kBackspace},
      {"Enter", Key(Key::kEnter), console::key::kEnter},
      {"Esc", Key(Key::kEscape), console::key::kEscape},
      {"Tab", Key(Key::kTab), console::key::kTab},
      {"F1", Key(Key::kF1), 0x013B},
      {"F2", Key(Key::kF2), 0x013C},
      {"F3", Key(Key::kF3), 0x013D},
      {"F4", Key(Key::kF4), 0x013E},
      {"F5", Key(Key::kF5), 0x013F},
      {"F6", Key(Key::kF6), 0x0140},
      {"F7", Key(Key::kF7), 0x0141},
      {"F8", Key(Key::kF8), 0x0142},
      {"F9", Key(Key::kF9), 0x0143},
      {"Alt-F", Character('f', {.Alt = true}), console::key::kAltF},
      {"Alt-L", Character('l', {.Alt = true}), console::key::kAltL},
      {"Alt-P", Character('p', {.Alt = true}), console::key::kAltP},
      {"Alt-T", Character('t', {.Alt = true}), console::key::kAltT},
      {"Alt-Shift-F", Character('F', {.Alt = true}), console::key::kAltF},
      {"q", Character('q'), 'q'},
      {"Q", Character('Q'), 'Q'},
      {"h", Character('h'), 'h'},
      {"H", Character('H'), 'H'},
      {"slash", Character('/'), '/'},
      {"e acute", Character(U'\u00e9'), 0x0082},
      {"box corner", Character(U'\u2554'), 0x00C9},
      {"alpha (E0h)", Character(U'\u03b1'), 0x00E0},
      {"no CP437 form", Character(U'\u20ac'), 0},
      {"Ctrl-C", Character('c', {.Ctrl = true}), 0x0003},
  };
  return kKeys;
}

// The terminal here is libvterm, which sends xterm's sequences whatever TERM
// says, as many terminals do: for the other types the keys their terminfo
// entry lacks must still arrive.
class TerminalKeysTest : public ::testing::TestWithParam<std::string> {
 protected:
  // A type missing from terminfo skips the case instead of failing it.
  void SetUp() override {
    if (!TerminalTypeKnown(GetParam())) {
      GTEST_SKIP() << GetParam() << " is not in terminfo (ncurses-base, ncurses-term)";
    }
  }
  TempDir dir_;
};

// An unreadable or missing record file gives no lines, so the size assertion fails instead of
// indexing past the end.
std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Four upper-case hex digits, zero-padded, to match the record's lines: 3 gives "0003".
std::string Hex(console::KeyCode code) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", code);
  return text;
}

TEST_P(TerminalKeysTest, EveryViewerKeyArrivesAsItsKeyCode) {
  const std::string record = (dir_.Path() / "keys.txt").string();
  PtyOptions options;
  options.Term = GetParam();
  // In "keys" mode the probe writes one line per key code to the record file and shows a "Keys: N"
  // counter on screen.
  PtySession session(INKPEEK_TERMINAL_PROBE, {"keys", record}, options);
  ASSERT_TRUE(session.WaitForText("Keys: 0")) << session.ScreenText();

  int count = 0;
  std::vector<std::string> expected;
  for (const TypedKey& typed : ViewerKeys()) {
    typed.Type(session);
    // Nothing arrives to wait for here, so a short quiet spell stands in; a stray code would add a
    // line and fail the size check.
    if (typed.Expected == 0) {
      session.WaitQuiet(100ms);
      continue;
    }
    ++count;
    expected.push_back(Hex(typed.Expected));
    // The trailing space keeps "Keys: 1" from matching the screen at counts 10 to 19.
    ASSERT_TRUE(session.WaitForText("Keys: " + std::to_string(count) + " "))
        << typed.Name << "\n"
        << session.ScreenText();
  }
  // Ctrl-Q ends the probe, and its own code is recorded first, hence the extra expected line.
  session.SendCharacter('q', {.Ctrl = true});
  expected.push_back("0011");
  EXPECT_EQ(ExitCode(session.WaitForExit()), 0);

  const std::vector<std::string> got = LinesOf(record);
  // Asserted first so the indexing below stays in range.
  ASSERT_EQ(got.size(), expected.size());
  std::size_t at = 0;
  // Walking the table again, skipping the rows that expect nothing, puts each key's name on its
  // mismatch; the final Ctrl-Q line is only counted, never compared.
  for (const TypedKey& typed : ViewerKeys()) {
    if (typed.Expected == 0) continue;
    EXPECT_EQ(got[at], expected[at]) << typed.Name;
    ++at;
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, TerminalKeysTest,
                         ::testing::Values("xterm-256color", "xterm", "linux", "screen",
                                           "tmux-256color", "rxvt-unicode", "vt220"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Parameter names allow only letters, digits and underscores:
                           // "xterm-256color" becomes "xterm_256color".
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace inkpeek::testing
