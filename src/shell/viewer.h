#pragma once
// The program: start-up, the main loop that reads a key and runs its command,
// and the exit sequence. It owns one of everything the viewer keeps, so a test
// can run a whole viewer on the stand-in platform.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "console/display_modes.h"
#include "console/key_input.h"
#include "console/layout.h"
#include "console/printing.h"
#include "console/screen.h"
#include "document/file_layer.h"
#include "document/navigation.h"
#include "document/page_index.h"
#include "document/view.h"
#include "document/viewed_file.h"
#include "hue/hue_rule_table.h"
#include "hue/page_renderer.h"
#include "hue/rule_matcher.h"
#include "platform/allocator.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "search/find_commands.h"
#include "search/find_state.h"
#include "search/line_editor.h"
#include "shell/bars.h"
#include "shell/display_commands.h"
#include "shell/help_screen.h"
#include "shell/key_table.h"
#include "shell/settings_block.h"

namespace inkpeek::shell {

struct ViewerPlatform {
  platform::Dos& dos;
  platform::Allocator& memory;
  platform::Bios& bios;
};

class Viewer {
 public:
  Viewer(ViewerPlatform platform, SettingsBlock stored, FixedConfiguration fixed = {});
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Runs the program from start-up to its exit sequence.
  void Run();

  const Settings& CurrentSettings() const { return settings_; }
  const document::View& CurrentView() const { return view_; }
  const console::Layout& CurrentLayout() const { return layout_; }
  const document::PageIndex& Index() const { return index_; }
  const search::FindState& Find() const { return find_; }
  const hue::PageRenderer& Renderer() const { return renderer_; }
  const Bars& TheBars() const { return bars_; }
  const console::Screen& TheScreen() const { return screen_; }
  std::uint8_t TopLinePrinting() const { return printing_.TopLinePrinting; }
  const ViewPosition& Bookmark() const { return navigation_.Bookmark; }

 private:
  bool StartUp();
  void AskAboutMonitor();
  // Empty when the file is open, else the start-up error to show.
  std::string_view OpenViewedFile();
  std::string_view OpenStandardInput();
  void StartUpError(std::string_view message);
  void ShowHueStateAndBars();
  void MainLoop();
  void Dispatch(KeyCode code);
  void ExitSequence();
  void BindCommands();

  ViewerPlatform platform_;
  Settings settings_;
  console::Layout layout_;
  document::View view_;
  console::Screen screen_;
  console::DisplayModes modes_;
  console::KeyInput keys_;
  document::FileLayer files_;
  document::ViewedFile file_;
  document::PageIndex index_;
  hue::HueRuleTable rules_;
  hue::PageRenderer renderer_;
  Bars bars_;
  search::FindState find_;
  console::Printing printing_;
  document::Navigation navigation_;
  search::LineEditor editor_;
  search::FindCommands findCommands_;
  DisplayCommands display_;
  HelpScreen help_;

  std::optional<std::string> ProgramPath;  // taken at start, saved into at exit
  bool QuitRequested = false;
  bool inputCutShort_ = false;  // the copy of standard input failed part way
  std::uint8_t KeystrokeCount = 0;
  std::array<std::function<void()>, static_cast<std::size_t>(Command::kCount)> commands_;
};

}  // namespace inkpeek::shell
