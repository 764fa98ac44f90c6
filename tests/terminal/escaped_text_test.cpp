// Text from outside the program, made safe to write to a terminal.

#include "terminal/escaped_text.h"

#include <gtest/gtest.h>

namespace inkpeek::terminal {
namespace {

TEST(EscapedText, ControlCharactersAndBrokenBytesShowAsEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"xterm-256color", "xterm-256color"},
      {"x\x1b[2Jy", "x\\e[2Jy"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {std::string("nul\0bell\x07", 9), "nul\\x00bell\\x07"},
      {"del\x7F", "del\\x7F"},
      {"csi\xC2\x9B"
       "2J",
       "csi\\xC2\\x9B2J"},  // a C1 control, UTF-8 encoded
      {"raw\x9B"
       "2J",
       "raw\\x9B2J"},  // and as a bare byte
      {"caf\xC3\xA9 \u2192", "caf\xC3\xA9 \u2192"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(EscapeControls(text), shown) << shown;
}

}  // namespace
}  // namespace inkpeek::terminal
