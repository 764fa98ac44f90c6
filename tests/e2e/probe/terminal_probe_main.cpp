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

// Opens the real terminal, attaches a Bios to it and, according to the first argument, runs one
// mode before main restores the terminal. The screen mode draws a test picture through the
// adapter, then loops reading keys with KeyInput. It shows a count and the last code in a bar, and
// lets Act scroll, change the cursor, blinking, video mode and font. The keys mode writes each key
// code as four hex digits to a file, flushed at once, until Ctrl+Q or a closed keyboard. Text is
// placed cell by cell with explicit cursor moves.
constexpr std::uint8_t kBarColours = 0x3F;
constexpr std::uint8_t kTextColours = 0xF0;
constexpr KeyCode kCtrlQ = 0x0011;

// Text goes out one cell at a time through WriteCharacters with a count of 1, so the cursor is
// positioned before every character.
void WriteText(VideoAdapter& adapter, int row, int column, std::string_view text,
               std::uint8_t attribute) {
  for (const char c : text) {
    adapter.SetCursorPosition(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column++));
    adapter.WriteCharacters(static_cast<std::uint8_t>(c), attribute, 1);
  }
}

// The whole row is filled with bar-coloured spaces first, so a shorter text leaves nothing of a
// longer earlier one.
void WriteBar(VideoAdapter& adapter, int row, std::string_view text) {
  adapter.SetCursorPosition(static_cast<std::uint8_t>(row), 0);
  adapter.WriteCharacters(' ', kBarColours, VideoAdapter::kColumns);
  WriteText(adapter, row, 0, text, kBarColours);
}

// The rows between the title bar on row 0 and the status bar on the last row: with 25 rows, rows 1
// to 23.
Window TextArea(const VideoAdapter& adapter) {
  return Window{1, 0, static_cast<std::uint8_t>(adapter.Rows() - 2), VideoAdapter::kColumns - 1};
}

// Row 0 a title; rows 1-4 every byte 00h-FFh; rows 5-20 one row per
// background, a letter per foreground ('A' + colour); row 21 a double box.
void DrawPicture(VideoAdapter& adapter) {
  adapter.ScrollUp(0, kTextColours,
                   Window{0, 0, static_cast<std::uint8_t>(adapter.Rows() - 1), 79});
  WriteBar(adapter, 0, " Terminal probe");
  for (int byte = 0; byte < 256; ++byte) {
    // Four rows of 64: byte 200 goes to row 1 + 200 / 64 = 4, column 200 % 64 = 8.
    adapter.SetCursorPosition(static_cast<std::uint8_t>(1 + byte / 64),
                              static_cast<std::uint8_t>(byte % 64));
    adapter.WriteCharacters(static_cast<std::uint8_t>(byte), kTextColours, 1);
  }
  for (int background = 0; background < 16; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      // Background in the high nibble, foreground in the low one: background 1 with foreground 14
      // gives 0x1E.
      const auto attribute = static_cast<std::uint8_t>(background << 4 | foreground);
      // Two columns per colour, so a row's sixteen letters take columns 0 to 31.
      WriteText(adapter, 5 + background, foreground * 2, std::string(1, 'A' + foreground) + " ",
                attribute);
    }
  }
  WriteText(adapter, 21, 0, "\xC9\xCD\xCD\xBB \xDA\xC4\xBF \xB0\xB1\xB2\xDB", 0x1E);
  // The same shape that 'h' in Act sets. Blinking starts off, so the first 'b' turns it on.
  adapter.SetCursorShape(0x20, 0x20);
  adapter.SetBlinking(false);
}

// On `row`, by default the bottom one. Leaves the cursor where it was.
void ShowStatus(VideoAdapter& adapter, int count, KeyCode code, int row = -1) {
  // WriteBar moves the cursor along the bar, so the position is read first and put back
  // afterwards.
  const int cursorRow = adapter.CursorRow();
  const int cursorColumn = adapter.CursorColumn();
  char status[64];
  // 3 keys with last code 0x11 give " Keys: 3 last 0011"; longer output is cut to fit 63
  // characters.
  std::snprintf(status, sizeof status, " Keys: %d last %04X", count, code);
  WriteBar(adapter, row >= 0 ? row : adapter.Rows() - 1, status);
  adapter.SetCursorPosition(static_cast<std::uint8_t>(cursorRow),
                            static_cast<std::uint8_t>(cursorColumn));
}

void WriteNewLine(VideoAdapter& adapter, int row, int number) {
  adapter.SetCursorPosition(static_cast<std::uint8_t>(row), 0);
  adapter.WriteCharacters(' ', kTextColours, VideoAdapter::kColumns);
  WriteText(adapter, row, 0, "Line " + std::to_string(number), kTextColours);
}

// Returns false when the probe should end.
bool Act(Bios& bios, KeyCode code, int& lineNumber) {
  VideoAdapter& adapter = bios.Adapter;
  const Window area = TextArea(adapter);
  // Both arrows number the new line with the next count, so numbers rise whichever way the area
  // scrolls. Keys not listed change nothing and keep the probe running.
  switch (code) {
    case inkpeek::console::key::kDown:
      adapter.ScrollUp(1, kTextColours, area);
      WriteNewLine(adapter, area.Bottom, ++lineNumber);
      break;
    case inkpeek::console::key::kUp:
      adapter.ScrollDown(1, kTextColours, area);
      WriteNewLine(adapter, area.Top, ++lineNumber);
      break;
    case 'c':
    case 'i':
      // 'c' and 'i' differ only in the start line they pass. Both then put the cursor on the
      // bottom row at column 30, inside the status bar.
      adapter.SetCursorShape(code == 'c' ? 0x05 : 0x02, 0x07);
      adapter.SetCursorPosition(static_cast<std::uint8_t>(adapter.Rows() - 1), 30);
      break;
    case 'h':
      adapter.SetCursorShape(0x20, 0x20);
      break;
    case 'b':
      adapter.SetBlinking(!adapter.Blinking());
      break;
    case 't':
      // 't' and 'n' both set mode 3 again and redraw the picture; 't' also loads the 8x8 font in
      // between.
      adapter.SetMode(0x03);
      adapter.LoadFont8x8();
      DrawPicture(adapter);
      break;
    case 'n':
      adapter.SetMode(0x03);
      DrawPicture(adapter);
      break;
    case 'a':
      // Ends the process at once, so main never reaches terminal->Restore.
      std::abort();
    case 'q':
    case inkpeek::console::key::kEscape:
      return false;
    default:
      break;
  }
  return true;
}

int RunScreen(Bios& bios) {
  inkpeek::console::KeyInput keys(bios);
  DrawPicture(bios.Adapter);
  int count = 0;
  int lineNumber = 0;
  KeyCode code = 0;
  // The status is drawn before each read, so the first shows 0 keys and code 0000. The key that
  // ends the loop is counted but never shown.
  do {
    ShowStatus(bios.Adapter, count, code);
    code = keys.ReadKey();
    ++count;
  } while (Act(bios, code, lineNumber));
  return 0;
}

int RunKeys(Bios& bios, const char* path) {
  // If the file cannot be opened, the probe returns 2 before any key input is set up or anything
  // is drawn.
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return 2;
  inkpeek::console::KeyInput keys(bios);
  // Unlike DrawPicture, this window is fixed at 25 rows whatever Rows() reports.
  bios.Adapter.ScrollUp(0, kTextColours, Window{0, 0, 24, 79});
  WriteBar(bios.Adapter, 0, " Key probe");
  int count = 0;
  for (;;) {
    ShowStatus(bios.Adapter, count, 0, 1);  // clear of a notice on the last row
    KeyCode code = 0;
    try {
      code = keys.ReadKey();
    } catch (const inkpeek::platform::KeyboardClosed&) {
      std::fputs("closed\n", out);
      std::fclose(out);
      return 3;
    }
    // Flushed after each code, so the file shows every key while the probe still waits for the
    // next.
    std::fprintf(out, "%04X\n", code);
    std::fflush(out);
    ++count;
    // Ctrl+Q is recorded before the loop ends, so a full record ends with 0011.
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
  // Any other mode, or keys without a file name, gives status 2 but still goes through Restore.
  if (mode == "keys" && argc > 2) {
    status = RunKeys(bios, argv[2]);
  } else if (mode == "screen") {
    status = RunScreen(bios);
  } else if (mode == "idle") {
    DrawPicture(bios.Adapter);
  } else {
    status = 2;
  }
  terminal->Restore();
  return status;
}
