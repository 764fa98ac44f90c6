#pragma once
// The buffered file layer under everything that reads the viewed file: a table
// of open files, each with its LineBuffer, serving whole lines. A line ends at
// a CR, which takes a following LF with it (at an LF alone in a Unix text
// file, see line_ends.h); a final Ctrl-Z is dropped; a line longer than 4,096
// bytes arrives in pieces of 4,096 counted from its start (in UTF-8 text a
// piece ends before a character that would cross that end). Reading is the same
// from any starting offset, wherever a read happens to end.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "document/line_ends.h"
#include "document/short_lines.h"
#include "document/text_encoding.h"
#include "document/view_position.h"
#include "platform/allocator.h"
#include "platform/dos.h"

namespace inkpeek::document {

inline constexpr std::size_t kMaxLinePiece = 4096;

struct Line {
  std::uint8_t* text = nullptr;  // inside the LineBuffer; NUL-terminated by NextLine
  std::uint16_t length = 0;      // without the line end
  FileOffset start = 0;          // true offset of the line's first byte
  FileOffset next = 0;           // true offset of the byte after its end
};

struct ReadResult {
  std::optional<Line> line;  // empty at the end of the file
  std::uint16_t code = 0;    // the DOS error met while refilling, or 0
};

struct PassResult {
  std::size_t groups = 0;   // whole groups passed over; where each ends is written
  std::uint64_t lines = 0;  // lines passed over after the last whole group
  FileOffset next = 0;      // the offset of the first byte not passed over
};

// How much of a file one view of it takes in, and from how many bytes on a
// view is passed in two parts at once. Tests make them small.
struct ViewSizes {
  std::size_t view = 8 << 20;
  std::size_t inTwoPartsFrom = 2 << 20;
};

class FileLayer {
 public:
  static constexpr std::size_t kSlots = 20;
  static constexpr std::uint16_t kNoFreeSlot = 4;
  static constexpr std::uint16_t kHandleZero = 6;

  FileLayer(platform::Dos& dos, platform::Allocator& memory, ViewSizes sizes = {})
      : dos_(dos), memory_(memory), sizes_(sizes) {}

  // Opens the file and decides its line ends from its first bytes, which stay
  // buffered.
  platform::DosResult<platform::DosHandle> OpenFile(const std::string& path,
                                                    platform::Access access);
  // Serves lines of a file the platform has opened already; it is closed on
  // failure. Its line ends are decided as OpenFile decides them.
  platform::DosResult<platform::DosHandle> AdoptFile(platform::DosHandle opened,
                                                     platform::Access access);
  // Decides the line ends, and the text encoding with them, again from the
  // file's start as it is now, and leaves the reading there (the page index is
  // about to be built anew).
  void DecideLineEnds(platform::DosHandle handle);
  LineEnds LineEndsOf(platform::DosHandle handle);
  TextEncoding EncodingOf(platform::DosHandle handle);
  platform::DosResult<bool> CloseFile(platform::DosHandle handle);
  platform::DosResult<FileOffset> SeekFile(platform::DosHandle handle, platform::SeekFrom from,
                                           std::int64_t offset);
  // The next line; valid until the next ReadLine, SeekFile or CloseFile on the file.
  ReadResult ReadLine(platform::DosHandle handle);
  // ReadLine, with a NUL stored right behind the line. Where that covers a byte
  // not yet handed out (the end of a long line's piece), the byte comes back
  // before the next read.
  ReadResult NextLine(platform::DosHandle handle);
  // Passes over lines exactly as ReadLine would read them, without handing
  // them out, in groups of `groupSize`: writes the offset where each group
  // ends into `ends` until it is full, or the file ends.
  PassResult PassLineGroups(platform::DosHandle handle, std::uint64_t groupSize,
                            std::span<FileOffset> ends);
  // The next lines, handed out as the bytes the file holds as far as those are
  // what printing the lines sends (short lines of CR LF text, each ending in
  // CR LF); empty where the next line is not such. Valid until the next read.
  std::span<const std::uint8_t> TakeLinesAsPrinted(platform::DosHandle handle);
  // Gives back what the passes keep for speed alone (the block of line starts
  // of a view passed in two) and passes later views smaller and on one
  // thread, so that memory refused to what needs it (the page index) can be
  // had. False when that has been done already.
  bool PassWithLessMemory();
  // Lines handed out or passed over since the file was opened: what a command
  // costs in reading.
  std::uint64_t LinesRead(platform::DosHandle handle);

  platform::Dos& Dos() { return dos_; }

 private:
  struct LineBuffer {
    platform::MemoryBlock storage;
    std::size_t position = 0;  // first unread byte
    std::size_t count = 0;     // unread bytes
    FileOffset offset = 0;     // file offset of the first unread byte
    bool ended = false;        // the last refill came back short
    std::uint16_t readError = 0;
    std::optional<std::size_t> patched;  // where NextLine's NUL covers a byte still unread
    std::uint8_t patchedByte = 0;
    std::uint64_t linesRead = 0;
    LineEnds ends = LineEnds::kDos;
    TextEncoding encoding = TextEncoding::kCodePage;
    bool viewStalled = false;  // the last view passed nothing; read until lines are short again
  };
  struct FileSlot {
    platform::DosHandle handle = 0;
    platform::Access mode = platform::Access::kRead;
    LineBuffer buffer;
  };

  FileSlot* SlotOf(platform::DosHandle handle);
  FileSlot* FreeSlot();
  void Refill(FileSlot& slot);
  static void Restore(LineBuffer& buffer);
  static Line Consume(LineBuffer& buffer, std::size_t length, std::size_t ending);
  // The first piece of the long line at the reading position.
  static Line ConsumePiece(LineBuffer& buffer);
  // Moves the reading on to `to` in the buffer, over `lines` lines.
  static void PassOver(LineBuffer& buffer, std::size_t to, std::uint64_t lines);
  bool PassViewed(FileSlot& slot, std::uint64_t groupSize, std::uint64_t done,
                  std::span<FileOffset> ends, PassResult& passed);
  std::optional<ShortLines> ScanViewWhole(const FileSlot& slot, std::uint64_t groupSize,
                                          std::uint64_t done, std::span<FileOffset> ends);
  std::optional<ShortLines> ScanViewInTwo(const FileSlot& slot, std::size_t length,
                                          std::uint64_t bytesPerLine, std::uint64_t groupSize,
                                          std::uint64_t done, std::span<FileOffset> ends);
  // Room for `count` line starts (none when memory for them is refused).
  std::span<std::uint32_t> RoomForLineStarts(std::size_t count);
  static PassResult PassShortLines(LineBuffer& buffer, std::uint64_t groupSize, std::uint64_t done,
                                   std::span<FileOffset> ends);

  platform::Dos& dos_;
  platform::Allocator& memory_;
  ViewSizes sizes_;
  std::array<FileSlot, kSlots> table_{};
  platform::Block<std::uint32_t> lineStarts_;  // the second part's, of a view passed in two
  std::size_t lineStartsCount_ = 0;
};

}  // namespace inkpeek::document
