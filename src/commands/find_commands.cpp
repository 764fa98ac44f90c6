#include "commands/find_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/edit_field.h"
#include "console/messages.h"
#include "platform/code_page.h"
#include "search/search_file.h"

namespace inkpeek::commands {
namespace {

constexpr std::uint8_t kFindField = 30;
constexpr int kFindFieldColumn = 34;
constexpr std::size_t kLongestFindText = FindState::kFindTextSize - 1;

bool IsLeaderStart(const std::uint8_t* text, std::size_t at, std::size_t length) {
  if (at + 1 >= length) return false;
  if (text[at + 1] == '.') return true;
  return text[at + 1] == ' ' && at + 2 < length && text[at + 2] == '.';
}

// The bytes a UTF-8 file holds for text typed as code-page characters.
std::string Utf8OfTypedText(std::span<const std::uint8_t> typed, const platform::CodePage& page) {
  std::string bytes;
  for (const std::uint8_t byte : typed) bytes += page.Utf8OfByte(byte);
  return bytes;
}

}  // namespace

std::size_t TopLineSearchText(const std::uint8_t* line, std::size_t length, std::uint8_t* into) {
  // The text ends at the line's end or at a NUL byte in it, whichever comes first.
  const std::size_t end = std::find(line, line + length, 0) - line;
  std::size_t start = 0;
  while (start < end && (line[start] == ' ' || line[start] == '\t')) ++start;
  std::size_t stop = start;
  while (stop < end && !(line[stop] == '.' && IsLeaderStart(line, stop, end))) ++stop;
  while (stop > start && line[stop - 1] == ' ') --stop;
  const std::size_t count = std::min(stop - start, kLongestFindText);
  std::memcpy(into, line + start, count);
  into[count] = 0;
  return count;
}

void FindCommands::Find() {
  FindFromTop(true);
}

void FindCommands::FindWithoutHighlight() {
  FindFromTop(false);
}

void FindCommands::FindFromTop(bool highlight) {
  state_.FindMode = highlight ? 0 : 1;
  state_.FindTextTyped = true;
  p_.view.FoundLineHighlight = false;
  const int row = p_.bars.ShowMessage(console::message::kTextToFind);
  state_.FindText[0] = 0;
  state_.FindText[kFindField] = 0;
  const console::KeyCode ended =
      p_.editor.EditLine(state_.FindText.data(), kFindField, kFindField, row, kFindFieldColumn,
                         console::edit_mode::kAnyCharacter);
  if (ended == console::key::kEscape) {
    p_.bars.DrawBars();
    return;
  }
  state_.FindHistory.Clear();
  p_.bars.DrawBars();
  SeekFileStart(p_.file, state_);
  FindAndShow(p_.fixed.FoundLineRow);
}

void FindCommands::FindAndShow(std::uint16_t linesAbove) {
  const std::size_t length = console::TrimTrailingBlanks(state_.FindText.data());
  if (length == 0) return;
  std::span<const std::uint8_t> pattern(state_.FindText.data(), length);
  std::string converted;
  if (state_.FindTextTyped && p_.file.Encoding() == document::TextEncoding::kUtf8) {
    converted = Utf8OfTypedText(pattern, p_.renderer.FontCodePage());
    pattern = {reinterpret_cast<const std::uint8_t*>(converted.data()), converted.size()};
  }
  state_.FindLength = pattern.size();
  const document::FileBytes bytes = p_.file.Bytes();
  const search::SearchResult hit =
      search::SearchFile(bytes.Files, p_.memory, bytes.Handle, pattern);
  if (!hit) {
    ReportNotFound();
    return;
  }
  if (state_.FindMode == 0) p_.view.FoundLineHighlight = true;
  state_.FindPosition += hit.Offset;
  state_.FindHistory.Push(state_.FindPosition);  // memory refused: P stops short, nothing worse
  ShowHit(linesAbove);
}

void FindCommands::PlaceTopLine(LineNumber line) {
  document::ViewPosition& at = p_.view.Position;
  at.Page = line / p_.layout.RowsPerPage;
  at.LineInPage = static_cast<std::uint32_t>(line % p_.layout.RowsPerPage);
  p_.index.ComputeTopLine(at);
}

void FindCommands::ShowHit(std::uint16_t linesAbove) {
  document::ViewPosition& at = p_.view.Position;
  p_.index.FindPageOfOffset(state_.FindPosition, at);
  p_.index.ComputeTopLine(at);
  p_.index.SeekTopLine(at);
  // Walk by the true offsets the reader reports, whatever the line ends are.
  LineNumber line = at.TopLine;
  bool reached = false;
  while (const auto read = p_.file.NextLine()) {
    // A hit past the end of the index (the file has grown) is found again quickly.
    p_.index.NoteLineStart(line, read->Start);
    if (state_.FindPosition < read->Next) {
      reached = true;
      break;
    }
    ++line;
  }
  if (reached) {
    p_.view.FoundLineNumber = line;
    PlaceTopLine(line >= linesAbove ? line - linesAbove : 0);
  } else {
    // The file ended before the hit (it has changed): show where the walk stopped.
    PlaceTopLine(p_.index.LineCount == 0 ? 0 : std::min(line, p_.index.LineCount - 1));
  }
  p_.renderer.DrawPage();
  p_.bars.DrawBars();
}

void FindCommands::ReportNotFound() {
  p_.bars.ShowMessage(console::message::kTextNotFound);
  p_.keys.ReadKey();
  p_.bars.DrawBars();
}

void FindCommands::FindNext() {
  if (state_.FindLength == 0) return;
  state_.FindPosition += state_.FindLength;
  p_.file.SeekTo(state_.FindPosition);
  FindAndShow(p_.fixed.FoundLineRow);
}

void FindCommands::FindPrevious() {
  if (state_.FindHistory.Size() <= 1) {
    ReportNotFound();
    return;
  }
  state_.FindHistory.Pop();
  state_.FindPosition = state_.FindHistory.Back();
  ShowHit(p_.fixed.FoundLineRow);
}

void FindCommands::FindTopLine() {
  p_.index.SeekTopLine(p_.view.Position);
  const auto top = p_.file.NextLine();
  if (!top) return;
  std::array<std::uint8_t, FindState::kFindTextSize> text{};
  if (TopLineSearchText(top->Text, top->Length, text.data()) == 0) return;
  state_.LReturnPoint = p_.view.Position;
  state_.LReturnPointValid = true;
  p_.bars.DrawBars();
  state_.FindText = text;
  state_.FindHistory.Clear();
  MarkFindPosition(p_.file, state_);  // the line after the top line
  state_.FindMode = 1;
  state_.FindTextTyped = false;
  p_.view.FoundLineHighlight = false;
  FindAndShow(p_.fixed.MatchedLineRow);
  p_.view.FoundLineHighlight = false;
  state_.FindLength = 0;
}

void FindCommands::ReturnFromTopLine() {
  if (!state_.LReturnPointValid) return;
  p_.view.Position = state_.LReturnPoint;
  p_.renderer.DrawPage();
}

}  // namespace inkpeek::commands
