#include "shell/viewer.h"

#include <cstring>

#include "base/characters.h"
#include "commands/text_area_redraw.h"
#include "console/index_progress.h"
#include "console/messages.h"
#include "hue/shipped_rules.h"
#include "shell/input_copy.h"
#include "shell/settings_write_back.h"
#include "shell/usage.h"

namespace inkpeek::shell {
namespace {

// The name that stands for standard input, as the title shows it too.
constexpr std::string_view kStandardInputName = "-";
constexpr int kQuestionRow = 14;
constexpr int kQuestionColumn = 19;
constexpr Attribute kQuestionAttr = 0x1F;
// From this many keys on, keys typed while a command ran are thrown away.
constexpr std::uint8_t kTypeaheadKeys = 18;

}  // namespace

Viewer::Viewer(ViewerPlatform platform, SettingsBlock stored, FixedConfiguration fixed)
    : platform_(platform),
      settings_{stored, fixed, false},
      screen_(platform.Bios.Adapter, settings_.Block, layout_),
      modes_(platform.Bios, layout_, screen_, fixed.ForceTwentyFiveLines != 0),
      keys_(platform.Bios),
      file_(platform.Dos.Files, platform.Memory),
      index_(file_, layout_, platform.Memory),
      rules_(hue::ShippedHueRules()),
      renderer_(screen_, index_, file_, settings_.Block, layout_, view_, rules_),
      bars_(screen_, settings_.Block, layout_, [this] { return BarsState(); }),
      find_(platform.Memory),
      rebuild_(index_, file_, find_, bars_, keys_, platform.Bios.SystemTimer),
      printing_(file_, index_, view_, bars_, keys_, find_, platform.Memory, platform.Dos.Printer),
      navigation_(view_, index_, layout_, printing_, fixed.MarginWidth),
      editor_(keys_, screen_, modes_, settings_.Block),
      findCommands_({file_, index_, view_, platform.Memory, settings_.Fixed,
                     platform.Bios.Adapter.CurrentCodePage(), bars_, editor_, keys_},
                    find_),
      display_(settings_, view_, bars_, editor_),
      rowMode_({layout_, modes_, view_, file_, rebuild_, navigation_, find_}),
      help_({settings_.Block, layout_, screen_, modes_, keys_, bars_}),
      commands_(navigation_, findCommands_, display_, rowMode_, help_, printing_, quit_) {
  view_.FirstTextColumn = fixed.MarginWidth;
}

void Viewer::Run() {
  // Where the program's file is must be known before anything can replace it.
  programPath_ = platform_.Dos.Program.ProgramPath();
  // A settings block that says so ends the program before the screen is touched.
  if (settings_.Block.HueMode == hue_mode::kEndAtOnce) return;
  try {
    if (StartUp()) MainLoop();
  } catch (const platform::KeyboardClosed&) {
    // No key can come any more: end as if the user had quit.
  } catch (const console::StartUpAbandoned&) {
    // The user gave up on reading a large file.
  }
  ExitSequence();
}

bool Viewer::StartUp() {
  modes_.DetectRows();
  if (settings_.Block.HueMode == hue_mode::kAskMonitor) {
    AskAboutMonitor();
    if (keys_.QuitRequested()) return false;
    modes_.DetectRows();
  }
  // A block edited from outside may hold a mode this program never writes:
  // such a mode means the shipped one, hues on.
  if (settings_.Block.HueMode > hue_mode::kOn) settings_.Block.HueMode = hue_mode::kOn;
  if (!index_.AllocateIndexBlock()) {
    StartUpError(Refuse(console::message::kInsufficientMemory, "not enough memory"));
    return false;
  }
  if (const std::string_view failure = OpenViewedFile(); !failure.empty()) {
    StartUpError(failure);
    return false;
  }
  console::BuildPageIndexShowingProgress(index_, file_, bars_, keys_, platform_.Bios.SystemTimer,
                                         true);
  Draw(commands::Redraw::kEverything);
  if (inputCutShort_) ShowUntilKey(bars_, keys_, console::message::kInputCutShort);
  Draw(commands::Redraw::kNewIndex);
  return true;
}

void Viewer::AskAboutMonitor() {
  settings_.SettingsChanged = true;  // the answer is saved even if the start fails later
  for (;;) {
    bars_.WriteText(kQuestionRow, kQuestionColumn, kQuestionAttr,
                    console::message::kColourQuestion);
    const console::KeyCode answer = FoldToLower(keys_.ReadKey());
    if (keys_.QuitRequested()) return;  // asked again at the next start
    if (answer == 'y') {
      settings_.Block.HueMode = hue_mode::kOn;
      return;
    }
    if (answer == 'n') {
      settings_.Block.HueMode = hue_mode::kOff;
      settings_.Block.ColorMonitor = 0;
      return;
    }
  }
}

std::string_view Viewer::OpenViewedFile() {
  std::optional<std::string> name = platform_.Dos.Program.CommandLineWord();
  if (!name && platform_.Dos.Input.HasStandardInput()) name = std::string(kStandardInputName);
  if (!name) {
    const auto& fallback = settings_.Fixed.DefaultFileName;
    if (fallback[0] == '\0') return Refuse(console::message::kFileNotFound, UsageLine());
    name = std::string(fallback.data(), ::strnlen(fallback.data(), fallback.size()));
  }
  bars_.SetFileName(*name);
  if (*name == kStandardInputName) return OpenStandardInput();
  const auto opened = file_.OpenFile(*name, platform::Access::kRead);
  if (!opened) {
    const std::string reason = platform_.Dos.Files.OpenFailureReason();
    return Refuse(console::message::kFileNotFound,
                  *name + ": " + (reason.empty() ? "could not be opened" : reason));
  }
  return {};
}

std::string_view Viewer::OpenStandardInput() {
  platform::PipedInput& input = platform_.Dos.Input;
  if (!input.HasStandardInput()) {
    return Refuse(console::message::kInputIsTerminal, "-: standard input is a terminal");
  }
  const auto copy = input.CreateInputCopy();
  if (!copy) return Refuse(console::message::kFileNotFound, "-: no room to copy standard input");
  bars_.DrawBars();
  const InputCopied copied =
      CopyStandardInput(input, copy.Value(), bars_, keys_, platform_.Bios.SystemTimer);
  input.CloseInput();
  inputCutShort_ = copied == InputCopied::kFailed;
  const auto adopted = file_.AdoptFile(copy.Value());
  if (!adopted) return Refuse(console::message::kFileNotFound, "-: the copy could not be read");
  return {};
}

std::string_view Viewer::Refuse(std::string_view message, std::string reason) {
  startFailure_ = std::move(reason);
  return message;
}

void Viewer::StartUpError(std::string_view message) {
  bars_.DrawBars();
  bars_.ShowMessage(message);
  keys_.ReadKey();
  quit_.Quit();
  bars_.DrawBars();
}

console::BarState Viewer::BarsState() const {
  console::BarState state{settings_.Block.HuesOn(), navigation_.HasBookmark(), std::nullopt, 0};
  if (!showingFile_) return state;
  const LineNumber top = view_.Position.TopLine;
  state.TopLine = top;
  state.Percentage = console::TitlePercentage(top, index_.LineCount, layout_.RowsPerPage);
  return state;
}

void Viewer::MainLoop() {
  showingFile_ = true;
  while (!quit_.Requested()) {
    FollowNewSize();
    bars_.DrawTitle();
    if (keystrokeCount_ >= kTypeaheadKeys) keys_.FlushTypeahead();
    if (!keys_.WaitForKey()) continue;  // the terminal changed height first
    Dispatch(keys_.ReadKey());
    printing_.TopLinePrinting >>= 1;
    ++keystrokeCount_;
  }
}

void Viewer::FollowNewSize() {
  platform::VideoAdapter& adapter = platform_.Bios.Adapter;
  // A new width alone changes no page: the screen is only drawn again.
  if (adapter.TakeOfferedWidth()) return Draw(commands::Redraw::kEverything);
  if (!adapter.TakeOfferedHeight()) return;
  modes_.DetectRows();
  const FileOffset findPosition = find_.FindPosition;  // N and P go on from where they were
  rebuild_.Rebuild();
  find_.FindPosition = findPosition;
  Draw(commands::Redraw::kEverything);
}

void Viewer::Dispatch(console::KeyCode code) {
  if (const auto command = LookUpKey(FoldToLower(code))) Draw((*command)(commands_));
}

// A notice of the new index waits for a key over the screen drawn whole.
void Viewer::Draw(commands::Redraw redraw) {
  using commands::Redraw;
  if (Holds(redraw, Redraw::kBars)) bars_.DrawBars();
  commands::DrawTextArea(redraw, renderer_);
  if (Holds(redraw, Redraw::kNewIndex)) ReportIndexStoppedEarly(index_, bars_, keys_);
}

void Viewer::ExitSequence() {
  if (file_.IsOpen()) file_.CloseFile();
  if (settings_.SettingsChanged && programPath_)
    WriteSettingsBack(platform_.Dos.Files, platform_.Memory, *programPath_, settings_.Block);
  if (layout_.ExtraRows != 0) {
    modes_.SetFont8x8Mode();
  } else {
    modes_.SetColourTextMode();
  }
  modes_.ShowCursor(0, 0);
  modes_.SelectBlinking();
  platform_.Bios.Adapter.SetCursorPosition(0, 0);
}

}  // namespace inkpeek::shell
