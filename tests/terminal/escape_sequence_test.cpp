// Key sequences read straight from the bytes, for terminals whose sequences
// ncurses does not know.

#include "terminal/escape_sequence.h"

#include <gtest/gtest.h>

#include "terminal/modified_keys.h"

namespace inkpeek::terminal {
namespace {

// Pairs a raw byte sequence with the PC key word DecodeEscapeSequence should give, or nullopt
// where it should give none.
struct Case {
  const char* Sequence;
  std::optional<std::uint16_t> Word;
};

// Several sequences share one word: CSI and SS3 forms, numeric forms with a trailing ~, and forms
// ending in ^ or $. Each of these expects nullopt: an unknown code, a truncated sequence, ESC
// followed by a plain letter, a sequence missing its ESC, and a complete sequence followed by
// another ESC. So the decoder must match the whole string, not just a prefix.
const std::vector<Case> kSequences = {
    {"\x1b[A", 0x48E0},
    {"\x1bOA", 0x48E0},
    {"\x1b[B", 0x50E0},
    {"\x1b[C", 0x4DE0},
    {"\x1b[D", 0x4BE0},
    {"\x1b[H", 0x47E0},
    {"\x1b[F", 0x4FE0},
    {"\x1bOH", 0x47E0},
    {"\x1b[1~", 0x47E0},
    {"\x1b[7~", 0x47E0},
    {"\x1b[4~", 0x4FE0},
    {"\x1b[8~", 0x4FE0},
    {"\x1b[2~", 0x52E0},
    {"\x1b[3~", 0x53E0},
    {"\x1b[5~", 0x49E0},
    {"\x1b[6~", 0x51E0},
    {"\x1bOP", 0x3B00},
    {"\x1b[11~", 0x3B00},
    {"\x1b[[A", 0x3B00},
    {"\x1b[[E", 0x3F00},
    {"\x1b[15~", 0x3F00},
    {"\x1b[17~", 0x4000},
    {"\x1b[20~", 0x4300},
    {"\x1b[21~", 0x4400},
    {"\x1b[23~", 0x8500},
    {"\x1b[24~", 0x8600},
    {"\x1b[1;5F", 0x75E0},
    {"\x1b[4;5~", 0x75E0},
    {"\x1b[8^", 0x75E0},
    {"\x1b[1;5H", 0x77E0},
    {"\x1b[1;5A", 0x8DE0},
    {"\x1b[1;3A", 0x9800},
    {"\x1b[1;2A", 0x48E0},
    {"\x1b[1;7F", 0x9F00},
    {"\x1b[5;5~", 0x84E0},
    {"\x1b[6;5~", 0x76E0},
    {"\x1b[3;3~", 0xA300},
    {"\x1b[1;2P", 0x5400},
    {"\x1b[15;5~", 0x6200},
    {"\x1bO5F", 0x75E0},
    {"\x1b[2$", 0x52E0},
    {"\x1b[a", 0x48E0},
    {"\x1b[Z", 0x0F00},
    {"\x1bOM", 0xE00D},
    {"\x1bOp", 0x5230},
    {"\x1bOy", 0x4939},
    {"\x1bOk", 0x4E2B},
    {"\x1b[99~", std::nullopt},
    {"\x1b[E", std::nullopt},
    {"\x1b[1;5", std::nullopt},
    {"\x1b[", std::nullopt},
    {"\x1b"
     "f",
     std::nullopt},
    {"[A", std::nullopt},
    {"\x1b[A\x1b", std::nullopt},
};

TEST(EscapeSequenceTest, DecodesTheSequencesTerminalsSendForKeys) {
  for (const Case& c : kSequences) {
    EXPECT_EQ(DecodeEscapeSequence(c.Sequence), c.Word) << testing::PrintToString(c.Sequence);
  }
}

// MatchEscapeSequence is given the bytes after the ESC and reports how many belong to the
// sequence, leaving the rest to the caller. It takes 5 bytes of "[1;5Fxyz" and 2 bytes of "OPq".
TEST(EscapeSequenceTest, MatchesOnlyTheSequenceAtTheStart) {
  EXPECT_EQ(MatchEscapeSequence("[1;5Fxyz").Length, 5u);
  EXPECT_EQ(MatchEscapeSequence("OPq").Length, 2u);
  // Not the start of a sequence: the ESC stands alone (Esc, or Alt with the next key).
  EXPECT_EQ(MatchEscapeSequence("").Length, 0u);
  EXPECT_EQ(MatchEscapeSequence("f").Length, 0u);
  EXPECT_EQ(MatchEscapeSequence("[").Length, 0u);
  EXPECT_EQ(MatchEscapeSequence("O").Length, 0u);
  // Cut short: taken whole and dropped, so that its bytes do not turn into keys.
  const SequenceMatch cut = MatchEscapeSequence("[1;5");
  EXPECT_EQ(cut.Length, 4u);
  EXPECT_FALSE(cut.Word);
}

// Each fallback must decode through DecodeEscapeSequence, which ties the fallback list to the
// decoder's own table.
TEST(EscapeSequenceTest, EveryFallbackSequenceIsAKey) {
  for (const std::string& sequence : FallbackKeySequences()) {
    EXPECT_TRUE(DecodeEscapeSequence(sequence)) << testing::PrintToString(sequence);
  }
}

// All three Ctrl+End spellings listed in kSequences must be offered, so a terminal that sends any
// one of them is covered.
TEST(EscapeSequenceTest, FallbacksCoverCtrlEndInItsCommonForms) {
  const std::vector<std::string> sequences = FallbackKeySequences();
  for (const char* ctrlEnd : {"\x1b[1;5F", "\x1b[4;5~", "\x1b[8^"}) {
    EXPECT_NE(std::find(sequences.begin(), sequences.end(), ctrlEnd), sequences.end())
        << testing::PrintToString(ctrlEnd);
  }
}

TEST(ModifiedKeysTest, TerminfoNamesGiveThePcWordsOfTheirKeys) {
  const std::vector<NamedSequence> names = ModifiedKeyCapabilities();
  // Linear lookup by capability name. A name absent from the list yields nullopt, which EXPECT_EQ
  // then reports against the expected word.
  const auto wordOf = [&](const std::string& name) -> std::optional<std::uint16_t> {
    for (const NamedSequence& named : names) {
      if (named.Capability == name) return named.Word;
    }
    return std::nullopt;
  };
  EXPECT_EQ(wordOf("kEND5"), 0x75E0);
  EXPECT_EQ(wordOf("kHOM5"), 0x77E0);
  EXPECT_EQ(wordOf("kUP5"), 0x8DE0);
  EXPECT_EQ(wordOf("kDC3"), 0xA300);
  EXPECT_EQ(wordOf("kNXT6"), 0x76E0);  // Ctrl wins over Shift
  EXPECT_EQ(wordOf("kLFT7"), 0x9B00);  // Alt wins over Ctrl
  EXPECT_EQ(wordOf("kUP"), 0x48E0);
  // Pins the list at 52 entries, so adding or dropping a capability name fails here until this
  // count is changed.
  EXPECT_EQ(names.size(), 52u);
}

}  // namespace
}  // namespace inkpeek::terminal
