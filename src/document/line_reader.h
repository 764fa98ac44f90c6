#pragma once
// The line reader of the viewed file: one file, read through a LineBuffer,
// served as whole lines. A line ends at a CR, which takes a following LF with
// it (at an LF alone in a Unix text file, see line_ends.h); a final Ctrl-Z is
// dropped; a line longer than 4,096 bytes arrives in pieces of 4,096 counted
// from its start (in UTF-8 text a piece ends before a character that would
// cross that end). Reading is the same from any starting offset, wherever a
// read happens to end.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "document/line_buffer.h"
#include "platform/allocator.h"
#include "platform/file_services.h"

namespace inkpeek::document {

struct Line {
  const std::uint8_t* Text = nullptr;  // inside the LineBuffer
  std::uint16_t Length = 0;            // without the line end
  FileOffset Start = 0;                // true offset of the line's first byte
  FileOffset Next = 0;                 // true offset of the byte after its end
};

struct ReadResult {
  std::optional<Line> Read;  // the line read; empty at the end of the file
  std::uint16_t Code = 0;    // the DOS error met while refilling, or 0
};

class LineReader {
 public:
  LineReader(platform::FileServices& files, platform::Allocator& memory)
      : files_(files), memory_(memory) {}
  ~LineReader() { CloseFile(); }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file and decides its line ends from its first bytes, which stay
  // buffered. A reader serves one file: while one is open, another is refused.
  platform::DosResult<platform::DosHandle> OpenFile(const std::string& path,
                                                    platform::Access access);
  // Serves lines of a file the platform has opened already; it is closed on
  // failure. Its line ends are decided as OpenFile decides them.
  platform::DosResult<platform::DosHandle> AdoptFile(platform::DosHandle opened);
  platform::DosResult<bool> CloseFile();
  bool IsOpen() const { return handle_ != 0; }
  platform::DosHandle Handle() const { return handle_; }

  // Decides the line ends, and the text encoding with them, again from the
  // file's start as it is now, and leaves the reading there (the page index is
  // about to be built anew).
  void DecideLineEnds();
  LineEnds Ends() const { return buffer_.Ends; }
  TextEncoding Encoding() const { return buffer_.Encoding; }

  platform::DosResult<FileOffset> SeekFile(platform::SeekFrom from, std::int64_t offset);
  // The next line; valid until the next ReadLine, SeekFile or CloseFile.
  ReadResult ReadLine();
  // The next lines, handed out as the bytes the file holds as far as those are
  // what printing the lines sends (short lines of CR LF text, each ending in
  // CR LF); empty where the next line is not such. Valid until the next read.
  std::span<const std::uint8_t> TakeLinesAsPrinted();
  // Lines handed out or passed over since the file was opened: what a command
  // costs in reading.
  std::uint64_t LinesRead() const { return buffer_.LinesRead; }

  // What the index pass works on: the buffer, moved on over what it passed
  // there (PassOver) or in a mapped window of the file after it (PassWindow).
  const LineBuffer& Buffer() const { return buffer_; }
  void PassOver(std::size_t to, std::uint64_t lines);
  void PassWindow(FileOffset bytes, std::uint64_t lines);
  void NoteWindowStalled(bool stalled) { buffer_.WindowStalled = stalled; }
  platform::FileServices& Files() { return files_; }

 private:
  void Refill();
  Line Consume(std::size_t length, std::size_t ending);
  // The first piece of the long line at the reading position.
  Line ConsumePiece();
  // The line the buffer's unread bytes start with, once they hold its end.
  std::optional<ReadResult> LineInBuffer();

  platform::FileServices& files_;
  platform::Allocator& memory_;
  platform::DosHandle handle_ = 0;
  LineBuffer buffer_;
};

}  // namespace inkpeek::document
