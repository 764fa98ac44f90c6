#pragma once
// The text of a one-line input field as it is edited: where the cursor is,
// which part of a text wider than the field shows, and what each editing
// operation does to the text. Drawing and keys are the line editor's.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/characters.h"

namespace inkpeek::console {

// Puts the NUL right after the last character that is not a blank (20h only)
// and returns the length left; a text of blanks becomes empty.
std::size_t TrimTrailingBlanks(std::uint8_t* text);

// The text being edited and where the field shows it. Positions are 1-based;
// while the edit runs, the positions after the text up to the maximum length
// hold blanks, so every position can be shown and typed over.
class EditField {
 public:
  EditField(std::uint8_t* buffer, int maxLength, int width)
      : buffer_(buffer),
        max_(maxLength),
        width_(width),
        length_(static_cast<int>(std::find(buffer, buffer + maxLength, 0) - buffer)) {
    std::fill(buffer_ + length_, buffer_ + max_, kBlank);
  }

  int Cursor() const { return cursor_; }
  int FirstShown() const { return firstShown_; }
  const std::uint8_t* Shown() const { return &At(firstShown_); }
  bool Editable() const { return max_ > 0; }

  void Right() {
    if (cursor_ > length_ || cursor_ == max_) return;
    ++cursor_;
    if (cursor_ > RightEdge()) ++firstShown_;
  }

  void Left() {
    if (cursor_ == 1) return;
    --cursor_;
    if (cursor_ < firstShown_) --firstShown_;
  }

  void Home() { cursor_ = firstShown_ = 1; }

  void End() {
    cursor_ = length_ == max_ ? max_ : length_ + 1;
    if (cursor_ > RightEdge()) firstShown_ += cursor_ - RightEdge();
  }

  void DeleteToEnd() {
    length_ = cursor_ - 1;
    std::fill(&At(cursor_), buffer_ + max_, kBlank);
  }

  void Delete() {
    if (cursor_ > length_) return;
    std::memmove(&At(cursor_), &At(cursor_ + 1), static_cast<std::size_t>(length_ - cursor_));
    At(length_) = kBlank;
    --length_;
  }

  void Backspace() {
    if (cursor_ == 1) return;
    Left();
    Delete();
  }

  void Type(std::uint8_t character, bool insert) {
    // Inserting into a full text pushes its last character out.
    if (insert && cursor_ < max_) {
      std::memmove(&At(cursor_ + 1), &At(cursor_), static_cast<std::size_t>(max_ - cursor_));
      if (length_ < max_) ++length_;
    }
    if (cursor_ > length_ && length_ < max_) ++length_;
    At(cursor_) = character;
    // On the last position the cursor stays, so more characters replace it.
    Right();
  }

 private:
  std::uint8_t& At(int position) { return buffer_[position - 1]; }
  const std::uint8_t& At(int position) const { return buffer_[position - 1]; }
  int RightEdge() const { return firstShown_ + width_ - 1; }

  std::uint8_t* buffer_;
  int max_;
  int width_;
  int length_;
  int cursor_ = 1;
  int firstShown_ = 1;
};

}  // namespace inkpeek::console
