/*
 * Carries out the find commands over the shared FindState. F and Alt-F take typed text and search
 * from the file's start, N searches on from just past the current hit, P steps back through the
 * history of hit offsets, and L searches for the view's top line text. FindAndShow adds the hit's
 * offset to FindPosition and pushes the result onto FindHistory. ShowHit then walks the file's
 * lines to the one holding that offset and sets the view's top line from it.
 */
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

// True when the byte after the dot at `at` is a dot, or a blank then a dot, all before `length`.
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

// Example: for "  Chapter 2 .... 17", start skips the two blanks, stop halts at the first dot of
// the leader, the blank before it is trimmed, and "Chapter 2" is copied with count 9. `into` must
// hold kFindTextSize bytes.
std::size_t TopLineSearchText(const std::uint8_t* line, std::size_t length, std::uint8_t* into) {
  // The text ends at the line's end or at a NUL byte in it, whichever comes first.
  const std::size_t end = std::find(line, line + length, 0) - line;
  std::size_t start = 0;
  while (start < end && (line[start] == ' ' || line[start] == '\t')) ++start;
  std::size_t stop = start;
  while (stop < end && !(line[stop] == '.' && IsLeaderStart(line, stop, end))) ++stop;
  while (stop > start && line[stop - 1] == ' ') --stop;
  // The clip to kLongestFindText leaves room for the NUL in the 80-byte buffer.
  const std::size_t count = std::min(stop - start, kLongestFindText);
  std::memcpy(into, line + start, count);
  into[count] = 0;
  return count;
}

Redraw FindCommands::Find() {
  return FindFromTop(true);
}

Redraw FindCommands::FindWithoutHighlight() {
  return FindFromTop(false);
}

Redraw FindCommands::FindFromTop(bool highlight) {
  // FindAndShow turns the highlight on only in mode 0, so Alt-F finds hits without highlighting
  // them.
  state_.FindMode = highlight ? 0 : 1;
  state_.FindTextTyped = true;
  p_.View.FoundLineHighlight = false;
  const int row = p_.Bars.ShowMessage(console::message::kTextToFind);
  state_.FindText[0] = 0;
  // The field is 30 bytes, so a NUL at index 30 keeps whatever is typed terminated.
  state_.FindText[kFindField] = 0;
  const console::KeyCode ended =
      p_.Editor.EditLine(state_.FindText.data(), kFindField, kFindField, row, kFindFieldColumn,
                         console::edit_mode::kAnyCharacter);
  // Escape returns before the history is cleared or the file rewound; only the bars need drawing.
  if (ended == console::key::kEscape) return Redraw::kBars;
  // A new search starts a new history and searches from offset 0.
  state_.FindHistory.Clear();
  SeekFileStart(p_.File, state_);
  return FindAndShow(p_.Fixed.FoundLineRow) | Redraw::kBars;
}

Redraw FindCommands::FindAndShow(std::uint16_t linesAbove) {
  // An empty or all-blank entry returns before FindLength is touched, so a following N still uses
  // the previous length.
  const std::size_t length = console::TrimTrailingBlanks(state_.FindText.data());
  if (length == 0) return Redraw::kNothing;
  std::span<const std::uint8_t> pattern(state_.FindText.data(), length);
  std::string converted;
  // Typed text is in the font's code page, but a UTF-8 file stores those characters as UTF-8, so
  // the pattern is converted. Text taken by L comes from the file and is searched as it stands.
  // `converted` lives to the function's end because `pattern` points into it.
  if (state_.FindTextTyped && p_.File.Encoding() == document::TextEncoding::kUtf8) {
    converted = Utf8OfTypedText(pattern, p_.FontCodePage);
    pattern = {reinterpret_cast<const std::uint8_t*>(converted.data()), converted.size()};
  }
  // FindLength is the length of the bytes searched for, so N steps over a whole hit even when
  // conversion made the pattern longer than what was typed.
  state_.FindLength = pattern.size();
  const search::SearchResult hit = search::SearchFile(p_.File.Bytes(), p_.Memory, pattern);
  if (!hit) return ReportNotFound();
  if (state_.FindMode == 0) p_.View.FoundLineHighlight = true;
  state_.FindPosition += hit.Offset;
  state_.FindHistory.Push(state_.FindPosition);  // memory refused: P stops short, nothing worse
  return ShowHit(linesAbove);
}

Redraw FindCommands::ShowHit(std::uint16_t linesAbove) {
  // Walk by the true offsets the reader reports, whatever the line ends are.
  LineNumber line = p_.Index.PageStartBefore(state_.FindPosition);
  p_.Index.SeekLine(line);
  bool reached = false;
  while (const auto read = p_.File.NextLine()) {
    // A hit past the end of the index (the file has grown) is found again quickly.
    p_.Index.NoteLineStart(line, read->Start);
    if (state_.FindPosition < read->Next) {
      reached = true;
      break;
    }
    ++line;
  }
  LineNumber& top = p_.View.Position.TopLine;
  if (reached) {
    p_.View.FoundLineNumber = line;
    top = line >= linesAbove ? line - linesAbove : LineNumber{0};
  } else {
    // The file ended before the hit (it has changed): show where the walk stopped.
    top = p_.Index.LineCount == 0 ? LineNumber{0} : std::min(line, p_.Index.LineCount - 1);
  }
  return Redraw::kEverything;
}

Redraw FindCommands::ReportNotFound() {
  console::ShowUntilKey(p_.Bars, p_.Keys, console::message::kTextNotFound);
  return Redraw::kBars;
}

Redraw FindCommands::FindNext() {
  if (state_.FindLength == 0) return Redraw::kNothing;
  // Moving past the whole current hit makes N find the next hit, not the same one; a hit that
  // starts inside the current one is skipped.
  state_.FindPosition += state_.FindLength;
  p_.File.SeekTo(state_.FindPosition);
  return FindAndShow(p_.Fixed.FoundLineRow);
}

Redraw FindCommands::FindPrevious() {
  // The history's top entry is the hit shown now, so at least two entries are needed to step back.
  if (state_.FindHistory.Size() <= 1) return ReportNotFound();
  state_.FindHistory.Pop();
  state_.FindPosition = state_.FindHistory.Back();
  return ShowHit(p_.Fixed.FoundLineRow);
}

Redraw FindCommands::FindTopLine() {
  p_.Index.SeekTopLine(p_.View.Position);
  const auto top = p_.File.NextLine();
  if (!top) return Redraw::kNothing;
  std::array<std::uint8_t, FindState::kFindTextSize> text{};
  // An empty top line, or one that is only blanks and a leader, changes nothing, the return point
  // included.
  if (TopLineSearchText(top->Text, top->Length, text.data()) == 0) return Redraw::kNothing;
  state_.LReturnPoint = p_.View.Position;
  state_.LReturnPointValid = true;
  state_.FindText = text;
  state_.FindHistory.Clear();
  // After NextLine has read the top line, the reading position is the next line's start, so L
  // finds a later line and never the top line itself.
  MarkFindPosition(p_.File, state_);  // the line after the top line
  state_.FindMode = 1;
  state_.FindTextTyped = false;
  p_.View.FoundLineHighlight = false;
  const Redraw shown = FindAndShow(p_.Fixed.MatchedLineRow);
  // Highlighting is forced off again and FindLength is zeroed, so N and A do nothing after L until
  // the next F or Alt-F.
  p_.View.FoundLineHighlight = false;
  state_.FindLength = 0;
  return shown | Redraw::kBars;
}

Redraw FindCommands::ReturnFromTopLine() {
  if (!state_.LReturnPointValid) return Redraw::kNothing;
  // The return point stays valid, so Alt-L can be used again.
  p_.View.Position = state_.LReturnPoint;
  return Redraw::kPage;
}

}  // namespace inkpeek::commands
