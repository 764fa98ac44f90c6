#include "support/viewer_session.h"

#include "platform/cp437.h"

namespace inkpeek::testing {

std::uint16_t KeyWordFor(console::KeyCode code) {
  if (console::key::isExtended(code)) {
    const std::uint16_t scan = console::key::scanCodeOf(code);
    // The grey cursor and editing keys carry E0h; function and Alt keys 00h.
    const bool grey = (scan >= 0x47 && scan <= 0x53) || scan == 0x75 || scan == 0x77 ||
                      scan == 0x73 || scan == 0x74;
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
      return code;
  }
}

ViewerSession::ViewerSession(SessionOptions options) {
  if (options.text) filePath_ = dir_.write("VIEWED.TXT", *options.text);
  std::optional<std::string> word =
      options.word ? options.word : std::optional<std::string>(filePath_);
  if (!options.text && !options.word) word.reset();
  bios_ = std::make_unique<platform::Bios>(options.video);
  bios_->adapter.loadCodePage(options.codePage);
  display_ = std::make_unique<RecordingDisplay>(bios_->adapter);
  bios_->adapter.attach(display_.get());
  posixDos_ = std::make_unique<platform::PosixDos>(
      word, options.programPath.value_or((dir_.path() / "no-such-program").string()),
      options.printerCommand, options.standardInput);
  if (options.refuseMemory) memory_.refuseWhen(options.refuseMemory);
  bios_->keyboard.attach(&keys_);
  viewer_ = std::make_unique<shell::Viewer>(
      shell::ViewerPlatform{options.dos.value_or(posixDos_->Services()), memory_, *bios_},
      options.settings, options.fixed);
  thread_ = std::thread([this] {
    viewer_->Run();
    keys_.MarkFinished();
  });
  keys_.WaitUntilIdle();
}

ViewerSession::~ViewerSession() {
  Stop();
}

void ViewerSession::Stop() {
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
    bios_->adapter.offerHeight(platform::VideoAdapter::asTallAs(rows, columns));
  });
}

std::vector<platform::Cell> ViewerSession::Cells() const {
  std::vector<platform::Cell> cells;
  for (int row = 0; row < Rows(); ++row) {
    for (int column = 0; column < Columns(); ++column)
      cells.push_back(bios_->adapter.cell(row, column));
  }
  return cells;
}

std::string ViewerSession::Row(int row) const {
  std::string text;
  for (int column = 0; column < bios_->adapter.columns(); ++column) {
    text += static_cast<char>(bios_->adapter.cell(row, column).character);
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
  for (int column = 0; column < bios_->adapter.columns(); ++column) {
    const platform::Cell& cell = bios_->adapter.cell(row, column);
    const platform::OutsideCharacter& outside = bios_->adapter.outsideCharacter(cell.outside);
    if (cell.outside == platform::Cell::kSecondColumn) continue;
    if (cell.outside == 0) {
      text += platform::utf8(platform::cp437ToUnicode(cell.character));
      continue;
    }
    text += platform::utf8(outside.base);
    for (const char32_t mark : outside.marks) {
      if (mark != 0) text += platform::utf8(mark);
    }
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Attribute ViewerSession::AttrAt(int row, int column) const {
  return bios_->adapter.cell(row, column).attribute;
}

}  // namespace inkpeek::testing
