#include "document/viewed_file.h"

namespace inkpeek::document {

std::optional<FileOffset> ViewedFile::SeekTo(FileOffset offset) {
  const auto moved =
      files_.SeekFile(Handle, platform::SeekFrom::kStart, static_cast<std::int64_t>(offset));
  if (!moved) return std::nullopt;
  return moved.value();
}

std::optional<FileOffset> ViewedFile::ReadingPosition() {
  const auto at = files_.SeekFile(Handle, platform::SeekFrom::kCurrent, 0);
  if (!at) return std::nullopt;
  return at.value();
}

}  // namespace inkpeek::document
