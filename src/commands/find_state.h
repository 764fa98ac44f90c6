#pragma once
// What the find commands remember between keys: the text, where the current
// hit is, the history of hits, and where the last L began.

#include <array>
#include <cstdint>

#include "document/offset_table.h"
#include "document/view_position.h"
#include "document/viewed_file.h"

namespace inkpeek::commands {

struct FindState {
  static constexpr std::size_t kFindTextSize = 80;

  explicit FindState(platform::Allocator& memory) : FindHistory(memory) {}

  std::array<std::uint8_t, kFindTextSize> FindText{};  // NUL-terminated
  FileOffset FindPosition = 0;  // the current hit; before a search, where it starts
  std::size_t FindLength = 0;   // 0: N and A do nothing
  std::uint8_t FindMode = 0;    // 0 after F (hits highlighted), 1 after Alt-F and L
  // The text was typed as code-page characters (F, Alt-F), not taken from the
  // file (L): a UTF-8 file is searched for their UTF-8 bytes.
  bool FindTextTyped = true;
  document::OffsetTable FindHistory;  // offsets of hits; the top one is shown
  document::ViewPosition LReturnPoint;
  bool LReturnPointValid = false;
};

// Rewinds the viewed file; a following N searches from the top again.
inline void SeekFileStart(document::ViewedFile& file, FindState& find) {
  find.FindPosition = file.SeekTo(0).value_or(0);
}

// Makes the viewed file's reading position the place a search starts from.
inline void MarkFindPosition(document::ViewedFile& file, FindState& find) {
  find.FindPosition = file.ReadingPosition().value_or(0);
}

}  // namespace inkpeek::commands
