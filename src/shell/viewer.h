#pragma once
// The program: start-up, the main loop that reads a key and runs its command,
// and the exit sequence. It owns one of everything the viewer keeps, so a test
// can run a whole viewer on the stand-in platform.

#include <optional>
#include <string>

#include "base/layout.h"
#include "base/settings_block.h"
#include "commands/display_commands.h"
#include "commands/find_commands.h"
#include "commands/find_state.h"
#include "commands/help_screen.h"
#include "commands/index_rebuild.h"
#include "commands/navigation.h"
#include "commands/printing.h"
#include "commands/quit.h"
#include "commands/redraw.h"
#include "commands/row_mode.h"
#include "console/bars.h"
#include "console/display_modes.h"
#include "console/key_input.h"
#include "console/line_editor.h"
#include "console/page_renderer.h"
#include "console/screen.h"
#include "document/page_index.h"
#include "document/view.h"
#include "document/viewed_file.h"
#include "hue/hue_rule_table.h"
#include "hue/rule_matcher.h"
#include "platform/allocator.h"
#include "platform/bios.h"
#include "platform/dos_services.h"
#include "shell/key_table.h"

namespace inkpeek::shell {

struct ViewerPlatform {
  platform::DosServices Dos;
  platform::Allocator& Memory;
  platform::Bios& Bios;
};

class Viewer {
 public:
  Viewer(ViewerPlatform platform, SettingsBlock stored, FixedConfiguration fixed = {});
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Runs the program from start-up to its exit sequence.
  void Run();
  // Draws the whole screen afresh from the state: at the main loop's wait
  // it changes no cell.
  void RedrawEverything() { Draw(commands::Redraw::kEverything); }
  // Why no file was viewed, as a line for standard error ("NAME: reason");
  // empty when one was, or when the user ended the start on purpose.
  const std::string& StartFailure() const { return startFailure_; }

  const Settings& CurrentSettings() const { return settings_; }
  const document::View& CurrentView() const { return view_; }
  const Layout& CurrentLayout() const { return layout_; }
  const document::PageIndex& Index() const { return index_; }
  const commands::FindState& Find() const { return find_; }
  const console::PageRenderer& Renderer() const { return renderer_; }
  const console::Bars& TheBars() const { return bars_; }
  const console::Screen& TheScreen() const { return screen_; }
  std::uint8_t TopLinePrinting() const { return printing_.TopLinePrinting; }
  // The bookmark, or the top of the file while none is set.
  document::ViewPosition Bookmark() const {
    return navigation_.Bookmark().value_or(document::ViewPosition{});
  }

 private:
  bool StartUp();
  void AskAboutMonitor();
  // Empty when the file is open, else the start-up error to show.
  std::string_view OpenViewedFile();
  std::string_view OpenStandardInput();
  // Notes why the start failed and gives back the message that shows it.
  std::string_view Refuse(std::string_view message, std::string reason);
  void StartUpError(std::string_view message);
  console::BarState BarsState() const;
  void MainLoop();
  // When the terminal has changed size: the layout for the new height and the
  // page index for its page size. The view, the bookmark and the Alt-L return
  // point keep their top lines.
  void FollowNewSize();
  void Dispatch(console::KeyCode code);
  // The one place that draws what a command changed, from the state.
  void Draw(commands::Redraw redraw);
  void ExitSequence();

  ViewerPlatform platform_;
  Settings settings_;
  Layout layout_;
  document::View view_;
  console::Screen screen_;
  console::DisplayModes modes_;
  console::KeyInput keys_;
  document::ViewedFile file_;
  document::PageIndex index_;
  hue::HueRuleTable rules_;
  console::PageRenderer renderer_;
  console::Bars bars_;
  commands::FindState find_;
  commands::IndexRebuild rebuild_;
  commands::Printing printing_;
  commands::Navigation navigation_;
  console::LineEditor editor_;
  commands::FindCommands findCommands_;
  commands::DisplayCommands display_;
  commands::RowMode rowMode_;
  commands::HelpScreen help_;
  commands::QuitRequest quit_;
  CommandObjects commands_;

  std::optional<std::string> programPath_;  // taken at start, saved into at exit
  std::string startFailure_;
  bool inputCutShort_ = false;  // the copy of standard input failed part way
  bool showingFile_ = false;    // the main loop runs: the title shows the view's numbers
  std::uint8_t keystrokeCount_ = 0;
};

}  // namespace inkpeek::shell
