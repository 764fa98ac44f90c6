// A small program that drives the real terminal backend without the viewer,
// for the end-to-end tests:
//   inkpeek_terminal_probe keys FILE   records every key code, one per line, until Ctrl+Q
//   inkpeek_terminal_probe screen      shows glyphs and colours; keys scroll, change the
//                                      cursor, blinking and mode (see `act`), q quits
//   inkpeek_terminal_probe idle        sets the screen up and ends without waiting for a key

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "console/key_input.h"
#include "platform/bios.h"
#include "terminal/terminal.h"

namespace {

using inkpeek::console::KeyCode;
using inkpeek::platform::Bios;
using inkpeek::platform::VideoAdapter;
using inkpeek::platform::Window;

constexpr std::uint8_t kBarColours = 0x3F;
constexpr std::uint8_t kTextColours = 0xF0;
constexpr KeyCode kCtrlQ = 0x0011;

void writeText(VideoAdapter& adapter, int row, int column, std::string_view text,
               std::uint8_t attribute) {
  for (const char c : text) {
    adapter.setCursorPosition(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column++));
    adapter.writeCharacters(static_cast<std::uint8_t>(c), attribute, 1);
  }
}

void writeBar(VideoAdapter& adapter, int row, std::string_view text) {
  adapter.setCursorPosition(static_cast<std::uint8_t>(row), 0);
  adapter.writeCharacters(' ', kBarColours, VideoAdapter::kColumns);
  writeText(adapter, row, 0, text, kBarColours);
}

Window textArea(const VideoAdapter& adapter) {
  return Window{1, 0, static_cast<std::uint8_t>(adapter.rows() - 2), VideoAdapter::kColumns - 1};
}

// Row 0 a title; rows 1-4 every byte 00h-FFh; rows 5-20 one row per
// background, a letter per foreground ('A' + colour); row 21 a double box.
void drawPicture(VideoAdapter& adapter) {
  adapter.scrollUp(0, kTextColours,
                   Window{0, 0, static_cast<std::uint8_t>(adapter.rows() - 1), 79});
  writeBar(adapter, 0, " Terminal probe");
  for (int byte = 0; byte < 256; ++byte) {
    adapter.setCursorPosition(static_cast<std::uint8_t>(1 + byte / 64),
                              static_cast<std::uint8_t>(byte % 64));
    adapter.writeCharacters(static_cast<std::uint8_t>(byte), kTextColours, 1);
  }
  for (int background = 0; background < 16; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const auto attribute = static_cast<std::uint8_t>(background << 4 | foreground);
      writeText(adapter, 5 + background, foreground * 2, std::string(1, 'A' + foreground) + " ",
                attribute);
    }
  }
  writeText(adapter, 21, 0, "\xC9\xCD\xCD\xBB \xDA\xC4\xBF \xB0\xB1\xB2\xDB", 0x1E);
  adapter.setCursorShape(0x20, 0x20);
  adapter.setBlinking(false);
}

// On `row`, by default the bottom one. Leaves the cursor where it was.
void showStatus(VideoAdapter& adapter, int count, KeyCode code, int row = -1) {
  const int cursorRow = adapter.cursorRow();
  const int cursorColumn = adapter.cursorColumn();
  char status[64];
  std::snprintf(status, sizeof status, " Keys: %d last %04X", count, code);
  writeBar(adapter, row >= 0 ? row : adapter.rows() - 1, status);
  adapter.setCursorPosition(static_cast<std::uint8_t>(cursorRow),
                            static_cast<std::uint8_t>(cursorColumn));
}

void writeNewLine(VideoAdapter& adapter, int row, int number) {
  adapter.setCursorPosition(static_cast<std::uint8_t>(row), 0);
  adapter.writeCharacters(' ', kTextColours, VideoAdapter::kColumns);
  writeText(adapter, row, 0, "Line " + std::to_string(number), kTextColours);
}

// Returns false when the probe should end.
bool act(Bios& bios, KeyCode code, int& lineNumber) {
  VideoAdapter& adapter = bios.adapter;
  const Window area = textArea(adapter);
  switch (code) {
    case inkpeek::console::key::kDown:
      adapter.scrollUp(1, kTextColours, area);
      writeNewLine(adapter, area.bottom, ++lineNumber);
      break;
    case inkpeek::console::key::kUp:
      adapter.scrollDown(1, kTextColours, area);
      writeNewLine(adapter, area.top, ++lineNumber);
      break;
    case 'c':
    case 'i':
      adapter.setCursorShape(code == 'c' ? 0x05 : 0x02, 0x07);
      adapter.setCursorPosition(static_cast<std::uint8_t>(adapter.rows() - 1), 30);
      break;
    case 'h':
      adapter.setCursorShape(0x20, 0x20);
      break;
    case 'b':
      adapter.setBlinking(!adapter.blinking());
      break;
    case 't':
      adapter.setMode(0x03);
      adapter.loadFont8x8();
      drawPicture(adapter);
      break;
    case 'n':
      adapter.setMode(0x03);
      drawPicture(adapter);
      break;
    case 'a':
      std::abort();
    case 'q':
    case inkpeek::console::key::kEscape:
      return false;
    default:
      break;
  }
  return true;
}

int runScreen(Bios& bios) {
  inkpeek::console::KeyInput keys(bios);
  drawPicture(bios.adapter);
  int count = 0;
  int lineNumber = 0;
  KeyCode code = 0;
  do {
    showStatus(bios.adapter, count, code);
    code = keys.ReadKey();
    ++count;
  } while (act(bios, code, lineNumber));
  return 0;
}

int runKeys(Bios& bios, const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return 2;
  inkpeek::console::KeyInput keys(bios);
  bios.adapter.scrollUp(0, kTextColours, Window{0, 0, 24, 79});
  writeBar(bios.adapter, 0, " Key probe");
  int count = 0;
  for (;;) {
    showStatus(bios.adapter, count, 0, 1);  // clear of a notice on the last row
    KeyCode code = 0;
    try {
      code = keys.ReadKey();
    } catch (const inkpeek::platform::KeyboardClosed&) {
      std::fputs("closed\n", out);
      std::fclose(out);
      return 3;
    }
    std::fprintf(out, "%04X\n", code);
    std::fflush(out);
    ++count;
    if (code == kCtrlQ) break;
  }
  std::fclose(out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  std::string error;
  std::unique_ptr<inkpeek::terminal::Terminal> terminal = inkpeek::terminal::Terminal::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "terminal probe: %s\n", error.c_str());
    return 2;
  }
  Bios bios(terminal->AdapterConfig());
  terminal->Attach(bios);
  int status = 0;
  if (mode == "keys" && argc > 2) {
    status = runKeys(bios, argv[2]);
  } else if (mode == "screen") {
    status = runScreen(bios);
  } else if (mode == "idle") {
    drawPicture(bios.adapter);
  } else {
    status = 2;
  }
  terminal->Restore();
  return status;
}
