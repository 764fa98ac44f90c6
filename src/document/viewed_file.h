#pragma once
// The file on screen and everything the viewer asks of it: its lines, the
// index pass over them, its size, the runs that printing sends as they stand,
// and its bytes for the search. Nothing else of the DOS services is reached
// through it.

#include <optional>
#include <span>
#include <string>

#include "document/line_group_pass.h"
#include "document/line_reader.h"
#include "platform/file_reading.h"

namespace inkpeek::document {

class ViewedFile {
 public:
  ViewedFile(platform::FileServices& files, platform::Allocator& memory, WindowSizes sizes = {})
      : reader_(files, memory), pass_(reader_, memory, sizes) {}

  platform::DosResult<platform::DosHandle> OpenFile(const std::string& path,
                                                    platform::Access access) {
    return reader_.OpenFile(path, access);
  }
  // The file the platform opened already (the copy of piped input).
  platform::DosResult<platform::DosHandle> AdoptFile(platform::DosHandle opened) {
    return reader_.AdoptFile(opened);
  }
  platform::DosResult<bool> CloseFile() { return reader_.CloseFile(); }
  bool IsOpen() const { return reader_.IsOpen(); }

  // The next line, inside the LineBuffer; empty at the end.
  std::optional<Line> NextLine() { return reader_.ReadLine().Read; }
  // Passes over lines as NextLine would read them, noting where each group of
  // `groupSize` ends (LineGroupPass::PassLineGroups).
  PassResult PassLineGroups(std::uint64_t groupSize, std::span<FileOffset> ends) {
    return pass_.PassLineGroups(groupSize, ends);
  }
  bool PassWithLessMemory() { return pass_.PassWithLessMemory(); }
  // Decides again whether the file's lines end at CR or at LF, and how its
  // bytes stand for characters, from its start as it is now (before the page
  // index is built anew).
  void DecideLineEnds() { reader_.DecideLineEnds(); }
  LineEnds Ends() const { return reader_.Ends(); }
  // Whether the file's text is code-page bytes or UTF-8 (decided with the line ends).
  TextEncoding Encoding() const { return reader_.Encoding(); }
  // Lines handed out or passed over since the file was opened.
  std::uint64_t LinesRead() const { return reader_.LinesRead(); }
  std::span<const std::uint8_t> TakeLinesAsPrinted() { return reader_.TakeLinesAsPrinted(); }

  // Positions the reading at `offset` from the start; the position reached.
  std::optional<FileOffset> SeekTo(FileOffset offset);
  // The offset of the next byte NextLine would hand out.
  std::optional<FileOffset> ReadingPosition();
  // The file's size as it is now; the reading stays where it was.
  std::optional<FileOffset> Size();
  // The bytes themselves, for the search, which reads them from the reading
  // position on and leaves that wherever it ends: SeekTo before reading lines again.
  platform::FileReading Bytes() { return {reader_.Files(), reader_.Handle()}; }

 private:
  LineReader reader_;
  LineGroupPass pass_;
};

}  // namespace inkpeek::document
