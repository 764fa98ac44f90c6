/*
 * Moves and reports the reading position through the reader's seeks, and measures the size by
 * seeking to the end.
 */
#include "document/viewed_file.h"

namespace inkpeek::document {

std::optional<FileOffset> ViewedFile::SeekTo(FileOffset offset) {
  const auto moved =
      reader_.SeekFile(platform::SeekFrom::kStart, static_cast<std::int64_t>(offset));
  if (!moved) return std::nullopt;
  return moved.Value();
}

std::optional<FileOffset> ViewedFile::ReadingPosition() {
  const auto at = reader_.SeekFile(platform::SeekFrom::kCurrent, 0);
  if (!at) return std::nullopt;
  return at.Value();
}

std::optional<FileOffset> ViewedFile::Size() {
  if (!reader_.IsOpen()) return std::nullopt;
  const std::optional<FileOffset> at = ReadingPosition();
  const auto end = reader_.Files().Seek(reader_.Handle(), platform::SeekFrom::kEnd, 0);
  // The position is put back whether or not the seek to the end worked, so NextLine goes on where
  // it was.
  if (at) SeekTo(*at);
  if (!end) return std::nullopt;
  return end.Value();
}

}  // namespace inkpeek::document
