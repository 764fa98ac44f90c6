/*
 * Runs a complete viewer over a fixture file on its own thread. It is built from a Bios with a
 * recording display and a PosixDos, and scripted keys drive it while the test reads back the
 * adapter's cells. The constructor returns only once the viewer first waits for a key or ends, and
 * each key call returns once it waits again. The screen read between calls is therefore what a
 * user would see. KeyWordFor turns key codes into BIOS key words, and Row, Text and Shown read a
 * screen row as raw bytes, trimmed bytes, or UTF-8.
 */
#include "support/viewer_session.h"

#include "platform/cp437.h"

namespace inkpeek::testing {

std::uint16_t KeyWordFor(console::KeyCode code) {
  if (console::key::IsExtended(code)) {
    const std::uint16_t scan = console::key::ScanCodeOf(code);
    // The grey cursor and editing keys carry E0h; function and Alt keys 00h.
    const bool grey = (scan >= 0x47 && scan <= 0x53) || scan == 0x75 || scan == 0x77 ||
                      scan == 0x73 || scan == 0x74;
    // For example, scan 0x48 lies in the grey range and gives 0x48E0, while scan 0x3B gives
    // 0x3B00.
    return static_cast<std::uint16_t>(scan << 8 | (grey ? 0xE0 : 0x00));
  }
  switch (code) {
    case console::key::kEnter:
      return 0x1C0D;
    case console::key::kEscape:
      return 0x011B;
    case console::key::kBackspace:
      return 0x0E08;
    case console::key::kTab:
      return 0x0F09;
    default:
      // A plain character code is used as the key word unchanged; for example, 'a' gives 0x0061,
      // with no scan code.
      return code;
  }
}

ViewerSession::ViewerSession(SessionOptions options) {
  if (options.Text) filePath_ = dir_.Write("VIEWED.TXT", *options.Text);
  // The word is options.Word when set, otherwise the fixture path. With neither Text nor Word the
  // viewer gets no word at all.
  std::optional<std::string> word =
      options.Word ? options.Word : std::optional<std::string>(filePath_);
  if (!options.Text && !options.Word) word.reset();
  bios_ = std::make_unique<platform::Bios>(options.Video);
  bios_->Adapter.LoadCodePage(options.CurrentCodePage);
  display_ = std::make_unique<RecordingDisplay>(bios_->Adapter);
  bios_->Adapter.Attach(display_.get());
  posixDos_ = std::make_unique<platform::PosixDos>(
      word, options.ProgramPath.value_or((dir_.Path() / "no-such-program").string()),
      options.PrinterCommand, options.StandardInput);
  if (options.RefuseMemory) memory_.RefuseWhen(options.RefuseMemory);
  // Keys are attached before the viewer thread starts, so every wait for keys the viewer makes
  // goes to keys_.
  bios_->Keyboard.Attach(&keys_);
  viewer_ = std::make_unique<shell::Viewer>(
      shell::ViewerPlatform{options.Dos.value_or(posixDos_->Services()), memory_, *bios_},
      options.ActiveSettings, options.Fixed);
  thread_ = std::thread([this] {
    viewer_->Run();
    // MarkFinished releases any test call waiting for the viewer to ask again after Run has
    // returned.
    keys_.MarkFinished();
  });
  keys_.WaitUntilIdle();
}

ViewerSession::~ViewerSession() {
  Stop();
}

void ViewerSession::Stop() {
  // Close makes the viewer's pending or next wait throw once the queue is drained. The join is
  // skipped when the thread is already joined, so Stop and the destructor can both run it.
  keys_.Close();
  if (thread_.joinable()) thread_.join();
}

void ViewerSession::Press(console::KeyCode code) {
  keys_.Press(KeyWordFor(code));
}

void ViewerSession::Press(std::initializer_list<console::KeyCode> codes) {
  for (console::KeyCode code : codes) Press(code);
}

void ViewerSession::Type(std::string_view text) {
  // The cast through uint8_t makes bytes above 127 give codes 128 to 255, not negative values
  // where char is signed.
  for (char c : text) Press(static_cast<std::uint8_t>(c));
}

namespace {
std::vector<std::uint16_t> KeyWordsFor(std::initializer_list<console::KeyCode> codes) {
  std::vector<std::uint16_t> words;
  for (console::KeyCode code : codes) words.push_back(KeyWordFor(code));
  return words;
}
}  // namespace

void ViewerSession::TypeAhead(std::initializer_list<console::KeyCode> codes) {
  keys_.TypeAhead(KeyWordsFor(codes));
}

void ViewerSession::Burst(std::initializer_list<console::KeyCode> codes) {
  keys_.Burst(KeyWordsFor(codes));
}

void ViewerSession::Resize(int rows, int columns) {
  keys_.Interrupt([this, rows, columns] {
    // This runs on the viewer thread during its key wait, so the adapter changes while the viewer
    // is not drawing.
    bios_->Adapter.OfferHeight(platform::VideoAdapter::AsTallAs(rows, columns));
  });
}

std::vector<platform::Cell> ViewerSession::Cells() const {
  std::vector<platform::Cell> cells;
  for (int row = 0; row < Rows(); ++row) {
    for (int column = 0; column < Columns(); ++column)
      cells.push_back(bios_->Adapter.CellAt(row, column));
  }
  return cells;
}

std::string ViewerSession::Row(int row) const {
  std::string text;
  for (int column = 0; column < bios_->Adapter.Columns(); ++column) {
    text += static_cast<char>(bios_->Adapter.CellAt(row, column).Character);
  }
  return text;
}

std::string ViewerSession::Text(int row) const {
  std::string text = Row(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ViewerSession::Shown(int row) const {
  std::string text;
  for (int column = 0; column < bios_->Adapter.Columns(); ++column) {
    const platform::Cell& cell = bios_->Adapter.CellAt(row, column);
    const platform::OutsideCharacter& outside = bios_->Adapter.OutsideCharacterAt(cell.Outside);
    // The second column of a wide character adds nothing. A cell with Outside 0 is a plain
    // code-page byte shown as its CP437 glyph.
    if (cell.Outside == platform::Cell::kSecondColumn) continue;
    if (cell.Outside == 0) {
      text += platform::Utf8(platform::Cp437ToUnicode(cell.Character));
      continue;
    }
    text += platform::Utf8(outside.Base);
    // Zero entries in Marks are skipped, so only the marks actually present are written.
    for (const char32_t mark : outside.Marks) {
      if (mark != 0) text += platform::Utf8(mark);
    }
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Attribute ViewerSession::AttrAt(int row, int column) const {
  return bios_->Adapter.CellAt(row, column).Attr;
}

}  // namespace inkpeek::testing
