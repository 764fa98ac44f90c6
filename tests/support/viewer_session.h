#pragma once
// A whole viewer on the stand-in platform, driven by scripted keys: the test
// presses keys and reads the screen's cells and the viewer's state between them.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/key_code.h"
#include "platform/allocator.h"
#include "platform/bios.h"
#include "platform/posix_dos.h"
#include "shell/viewer.h"
#include "support/fixture_files.h"
#include "support/recording_display.h"
#include "support/scripted_keys.h"

namespace inkpeek::testing {

// The right end of the command bar, which every message gives back when it ends.
inline constexpr std::string_view kCommandBarEnd = "B(ookmark) Q(uit) ?=Help";
inline std::string CommandBarEnd(const std::string& row) {
  return row.substr(54, kCommandBarEnd.size());
}

// A view position with the page that holds its top line and the top line's
// place there, for the page size of the moment.
struct PagePlace {
  PageNumber Page;
  LineNumber TopLine;
  std::uint32_t LineInPage;
  DisplayColumn Column;
  bool operator==(const PagePlace&) const = default;
};

// The BIOS key word a PC enhanced keyboard gives for a key code.
std::uint16_t KeyWordFor(console::KeyCode code);

struct SessionOptions {
  std::optional<std::string> Text;  // the viewed file's bytes, written to a fixture
  std::optional<std::string> Word;  // the command-line word instead of the fixture
  platform::VideoAdapter::Config Video{};
  platform::CodePage CurrentCodePage;  // the font's, as --code-page loads it
  SettingsBlock ActiveSettings{};
  FixedConfiguration Fixed{};
  std::optional<std::string> ProgramPath;          // where the write-back goes; nowhere by default
  std::vector<std::string> PrinterCommand{"cat"};  // a spooler that takes every job
  std::function<bool(std::size_t)> RefuseMemory;
  int StandardInput = -1;  // a descriptor piped text comes from (the test keeps it)
  // DOS services of the test's own instead of the real ones.
  std::optional<platform::DosServices> Dos;
};

inline SessionOptions WithText(std::string text) {
  SessionOptions options;
  options.Text = std::move(text);
  return options;
}

class ViewerSession {
 public:
  explicit ViewerSession(SessionOptions options);
  explicit ViewerSession(std::string text) : ViewerSession(WithText(std::move(text))) {}
  ~ViewerSession();
  ViewerSession(const ViewerSession&) = delete;
  ViewerSession& operator=(const ViewerSession&) = delete;

  void Press(console::KeyCode code);
  void Press(std::initializer_list<console::KeyCode> codes);
  // Each character of `text` as a key of its own.
  void Type(std::string_view text);
  void TypeAhead(std::initializer_list<console::KeyCode> codes);
  // Keys that reach the viewer in one read of the terminal.
  void Burst(std::initializer_list<console::KeyCode> codes);
  // The terminal changes to `rows` rows and `columns` columns; the viewer
  // follows once it is back at its main loop's wait.
  void Resize(int rows, int columns = platform::VideoAdapter::kColumns);
  // Ends the viewer (as a closed keyboard would) and waits for it.
  void Stop();
  bool Finished() { return keys_.Finished(); }
  // Has the viewer, waiting for a key in its main loop, draw the whole screen
  // afresh from its state.
  void RedrawFromState() { viewer_->RedrawEverything(); }
  // Every cell of the screen, row by row.
  std::vector<platform::Cell> Cells() const;

  // The row as code-page-437 bytes, one for each of the screen's columns.
  std::string Row(int row) const;
  // The row without trailing blanks.
  std::string Text(int row) const;
  // The row as a UTF-8 terminal shows it, without trailing blanks: each
  // byte's glyph, or the character of UTF-8 text a cell holds instead, with
  // its marks (a wide one's second column adds nothing).
  std::string Shown(int row) const;
  Attribute AttrAt(int row, int column) const;
  int Rows() const { return bios_->Adapter.Rows(); }
  int Columns() const { return bios_->Adapter.Columns(); }

  // The bottom row each time the viewer had its cells shown during work.
  const std::vector<std::string>& PresentedBottomRows() const { return display_->BottomRows(); }

  const shell::Viewer& Viewer() const { return *viewer_; }
  const document::ViewPosition& Position() const { return viewer_->CurrentView().Position; }
  PagePlace Place() const {
    const document::ViewPosition& at = Position();
    const std::uint32_t rows = viewer_->CurrentLayout().RowsPerPage;
    return {document::Page(at, rows), at.TopLine, document::LineInPage(at, rows), at.Column};
  }
  platform::Bios& Bios() { return *bios_; }
  const TempDir& Dir() const { return dir_; }
  const std::string& FilePath() const { return filePath_; }

 private:
  TempDir dir_;
  std::string filePath_;
  std::unique_ptr<platform::Bios> bios_;
  std::unique_ptr<RecordingDisplay> display_;
  std::unique_ptr<platform::PosixDos> posixDos_;
  platform::Allocator memory_;
  std::unique_ptr<shell::Viewer> viewer_;
  ScriptedKeys keys_;
  std::thread thread_;
};

}  // namespace inkpeek::testing
