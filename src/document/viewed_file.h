#pragma once
// The file on screen: its handle in the file layer and the reads every part
// of the viewer makes on it.

#include <optional>

#include "document/file_layer.h"

namespace inkpeek::document {

class ViewedFile {
 public:
  explicit ViewedFile(FileLayer& files) : files_(files) {}

  platform::DosHandle Handle = 0;  // 0 until the file is open

  // The next line, NUL-terminated inside the LineBuffer; empty at the end.
  std::optional<Line> NextLine() { return files_.NextLine(Handle).line; }
  // Passes over lines as NextLine would read them, noting where each group of
  // `groupSize` ends (FileLayer::PassLineGroups).
  PassResult PassLineGroups(std::uint64_t groupSize, std::span<FileOffset> ends) {
    return files_.PassLineGroups(Handle, groupSize, ends);
  }
  // Decides again whether the file's lines end at CR or at LF, and how its
  // bytes stand for characters, from its start
  // as it is now (before the page index is built anew).
  void DecideLineEnds() { files_.DecideLineEnds(Handle); }
  // Whether the file's text is code-page bytes or UTF-8 (decided with the line ends).
  TextEncoding Encoding() { return files_.EncodingOf(Handle); }
  // Positions the reading at `offset` from the start; the position reached.
  std::optional<FileOffset> SeekTo(FileOffset offset);
  // The offset of the next byte NextLine would hand out.
  std::optional<FileOffset> ReadingPosition();

  FileLayer& Files() { return files_; }

 private:
  FileLayer& files_;
};

}  // namespace inkpeek::document
