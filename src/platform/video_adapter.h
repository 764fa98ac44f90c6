#pragma once
// A PC text-mode video adapter: the cells of page 0, the cursor, the video
// modes 03h and 07h, the 8x8 font, the CRTC behind its index ports and the mode
// control register, with the BIOS data area bytes a real BIOS keeps. It can
// behave as an MDA, a CGA, an EGA or a VGA. A terminal shows its cells; tests
// read them.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/bios_data_area.h"
#include "platform/code_page.h"

namespace inkpeek::platform {

enum class AdapterKind : std::uint8_t { kMda, kCga, kEga, kVga };

// The mode control register's bit that makes attribute bit 7 blink rather than brighten.
inline constexpr std::uint8_t kBlinkEnable = 0x20;
// The rows of the text modes in the standard font; a taller screen is the 8x8 font's.
inline constexpr int kTwentyFiveLines = 25;

// A character of UTF-8 text that the code page lacks, as a cell shows it:
// the character and the combining marks joined to it. A wide character takes
// two cells, the second marked Cell::kSecondColumn.
struct OutsideCharacter {
  char32_t Base = 0;  // 0: none, the cell shows its code-page byte
  std::array<char32_t, 2> Marks{};
  bool operator==(const OutsideCharacter&) const = default;
};

// A cell stays as small as a PC's, so that code-page text costs what it did:
// a character outside the code page is kept once in the adapter's table and
// the cell holds its number there.
struct Cell {
  static constexpr std::uint16_t kSecondColumn = 1;  // of a wide character
  std::uint8_t Character = ' ';
  std::uint8_t Attr = 0x07;
  std::uint16_t Outside = 0;  // 0: none; else a number for VideoAdapter::OutsideCharacterAt
  bool operator==(const Cell&) const = default;
};

// A rectangle of the screen, inclusive, as INT 10h 06h/07h take it.
struct Window {
  std::uint8_t Top = 0;
  std::uint8_t Left = 0;
  std::uint8_t Bottom = 0;
  std::uint8_t Right = 0;
};

// A scroll the adapter performed, kept so that a terminal can scroll too
// instead of repainting.
struct ScrollRecord {
  Window Area;
  std::uint8_t Lines = 0;  // 0: the window was blanked
  bool Up = true;
};

// The cursor as a terminal shows it. A tall cursor is the one whose start line
// lies in the upper half of the character cell: the line editor's while
// Insert is on.
struct TextCursor {
  int Row = 0;
  int Column = 0;
  bool Visible = false;
  bool Tall = false;
  bool operator==(const TextCursor&) const = default;
};

struct EgaInformation {
  std::uint8_t Bl = 0;  // unchanged (10h) when no EGA/VGA answers
  std::uint8_t Cl = 0;  // switch setting
};

// Where the adapter's cells are seen: the terminal.
class Display {
 public:
  virtual ~Display() = default;
  // Shows the cells as they are now.
  virtual void Present() = 0;
};

class VideoAdapter {
 public:
  static constexpr int kColumns = 80;  // the PC's; a terminal's adapter may be wider
  static constexpr std::uint16_t kMonoCrtc = 0x3B4;
  static constexpr std::uint16_t kColourCrtc = 0x3D4;

  struct Config {
    AdapterKind Kind = AdapterKind::kVga;
    int StartRows = 25;         // rows of the mode in force when the program starts
    int TallRows = 50;          // rows the 8x8 font gives; 0 when it cannot be loaded
    std::uint8_t Switches = 9;  // EGA/VGA switch setting, 0 to 11
    int TextRows = 25;          // rows of modes 03h and 07h (fewer on a short terminal)
    int Columns = kColumns;     // more on a wide terminal, in every mode
    bool operator==(const Config&) const = default;
  };
  // A VGA as tall as a terminal of `rows` rows (5 to 255), starting in the
  // mode that fills it: its 25-line mode has up to 25 of them, its 8x8 font
  // all of them; at 43 rows it is the EGA whose font gives 43. It has
  // `columns` columns (80 to 255) in every mode.
  static Config AsTallAs(int rows, int columns = kColumns);

  VideoAdapter(BiosDataArea& bda, Config config);

  // INT 10h services, display page 0.
  void SetMode(std::uint8_t mode);                                        // 00h
  void SetCursorShape(std::uint8_t start, std::uint8_t end);              // 01h
  void SetCursorPosition(std::uint8_t row, std::uint8_t column);          // 02h
  void ScrollUp(std::uint8_t lines, std::uint8_t attribute, Window w);    // 06h
  void ScrollDown(std::uint8_t lines, std::uint8_t attribute, Window w);  // 07h
  void WriteCharacters(std::uint8_t character, std::uint8_t attribute,
                       std::uint16_t count);  // 09h
  // The stand-in's own service for UTF-8 text: a character the code page lacks
  // at the cursor, over `width` cells (1 or 2), with `standIn` as its byte.
  void WriteOutside(const OutsideCharacter& character, std::uint8_t standIn, std::uint8_t attribute,
                    int width);
  void SetBlinking(bool blinking);  // 1003h
  void LoadFont8x8();               // 1112h
  // The code page the font shows, as the DOS of a PC abroad loaded it.
  void LoadCodePage(const CodePage& page) { codePage_ = page; }
  const CodePage& CurrentCodePage() const { return codePage_; }
  EgaInformation QueryEgaInformation(std::uint8_t bl) const;  // 12h BL=10h

  // A PC screen shows every write at once; a terminal shows the cells when
  // the program waits for a key, and when it calls this before long work,
  // so that what a message announces is seen while the work runs.
  void Attach(Display* display) { display_ = display; }
  void Present() {
    if (display_ != nullptr) display_->Present();
  }

  // The terminal changed height: it offers the adapter that now fits it. The
  // program takes the offer when it is ready to set its layout up again
  // (modes are set only between commands), which puts the new adapter in the
  // mode that fills the terminal, as at start.
  void OfferHeight(Config config) { offered_ = config; }
  bool HeightOffered() const { return offered_.has_value(); }
  bool TakeOfferedHeight();
  // An offer that differs in width alone is taken without a mode change: the
  // mode in force keeps its rows, and its cells are laid out again, blank.
  // False, and nothing taken, for any other offer.
  bool TakeOfferedWidth();

  // I/O ports: CRTC index and data, mode control register.
  void WritePort(std::uint16_t port, std::uint8_t value);
  void WritePortWord(std::uint16_t port, std::uint16_t value);
  std::uint8_t ReadPort(std::uint16_t port) const;

  // What the screen shows.
  std::uint8_t Mode() const { return mode_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  const Cell& CellAt(int row, int column) const { return cells_[Index(row, column)]; }
  // The character of UTF-8 text a cell holds by its number (none for 0).
  const OutsideCharacter& OutsideCharacterAt(std::uint16_t number) const {
    return outsideTable_[number];
  }
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  std::uint8_t CursorStart() const { return crtc_[0x0A]; }
  std::uint8_t CursorEnd() const { return crtc_[0x0B]; }
  bool CursorVisible() const { return (CursorStart() & 0x20) == 0; }
  // The cursor's place and shape, from the CRTC as the BIOS set it.
  TextCursor Cursor() const;
  bool Blinking() const { return (modeControl_ & 0x20) != 0; }

  // Scrolls since the last call, oldest first. A mode change clears the list
  // and is reported by `takeModeChange`.
  std::vector<ScrollRecord> TakeScrolls();
  bool TakeModeChange();

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }
  std::uint16_t CrtcPort() const;
  void Resize(int rows);
  void StartMode();
  void Scroll(std::uint8_t lines, std::uint8_t attribute, Window w, bool up);
  void BlankRows(Window w, int from, int to, std::uint8_t attribute);
  void CopyRow(Window w, int from, int to);
  std::uint16_t NumberOf(const OutsideCharacter& character);

  BiosDataArea& bda_;
  Config config_;
  std::uint8_t mode_ = 0x03;
  int rows_ = 25;
  int columns_ = kColumns;
  std::vector<Cell> cells_;
  // The characters of UTF-8 text written since the mode was set, each once;
  // 0 and 1 stand for none and for the second column of a wide one.
  std::vector<OutsideCharacter> outsideTable_;
  std::unordered_map<std::uint64_t, std::uint16_t> outsideNumbers_;  // by the three, packed
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  std::array<std::uint8_t, 32> crtc_{};
  std::uint8_t crtcIndex_ = 0;
  std::uint8_t modeControl_ = 0x29;
  std::vector<ScrollRecord> scrolls_;
  bool modeChanged_ = true;
  Display* display_ = nullptr;
  std::optional<Config> offered_;
  CodePage codePage_;
};

}  // namespace inkpeek::platform
