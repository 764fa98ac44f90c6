/*
 * Copies text through unchanged except for control characters and bytes that do not decode as
 * UTF-8, which are spelled out as escapes. EscapeControls decodes one character at a time and
 * hands the bytes of each control or failed decode to AppendEscapes.
 */
#include "terminal/escaped_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace inkpeek::terminal {
namespace {

bool IsControl(char32_t code) {
  // C0 controls, DEL, and the C1 range 0x80 to 0x9F.
  return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

void AppendEscapes(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    switch (c) {
      case '\x1b':
        out += "\\e";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        char hex[5];
        // hex fits the four characters plus the NUL, so byte 0x07 becomes "\x07".
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
        out += hex;
      }
    }
  }
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const auto code = platform::DecodeUtf8(text, i);
    // These are the bytes DecodeUtf8 advanced over, whether or not they decoded.
    const std::string_view bytes = text.substr(start, i - start);
    if (code && !IsControl(*code)) {
      out += bytes;
    } else {
      AppendEscapes(out, bytes);
    }
  }
  return out;
}

}  // namespace inkpeek::terminal
