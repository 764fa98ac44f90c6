/*
 * Cuts whole lines out of one buffer filled from the viewed file. Opening or adopting a handle
 * allocates the buffer and decides line ends and encoding from the first bufferful. ReadLine then
 * asks LineInBuffer for a line and refills whenever the end cannot yet be told. Offset is the true
 * offset of the first unread byte, while the system's position runs Count bytes ahead. PassOver
 * and PassWindow let the index pass skip lines and still count them in LinesRead.
 */
#include "document/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace inkpeek::document {
namespace {

using platform::DosHandle;
using platform::DosResult;

constexpr std::uint8_t kCtrlZ = 0x1A;

}  // namespace

DosResult<DosHandle> LineReader::OpenFile(const std::string& path, platform::Access access) {
  if (IsOpen()) return DosResult<DosHandle>::Failure(platform::dos_error::kTooManyOpenFiles);
  const auto opened = files_.Open(path, access);
  if (!opened) return opened;
  return AdoptFile(opened.Value());
}

DosResult<DosHandle> LineReader::AdoptFile(DosHandle opened) {
  // While a file is open, an adopted handle gets no buffer and is closed again with too many open
  // files; a refused buffer also closes it, failing with code 0.
  platform::MemoryBlock storage =
      IsOpen() ? platform::MemoryBlock() : memory_.Allocate(kLineBufferSize);
  if (!storage) {
    files_.Close(opened);
    return DosResult<DosHandle>::Failure(IsOpen() ? platform::dos_error::kTooManyOpenFiles : 0);
  }
  buffer_ = LineBuffer{};
  buffer_.Storage = std::move(storage);
  handle_ = opened;
  DecideLineEnds();
  return DosResult<DosHandle>::Success(opened);
}

void LineReader::DecideLineEnds() {
  if (!IsOpen()) return;
  // Seeking to the start lets the decision see the file's first bytes, which then stay buffered
  // for the first read.
  SeekFile(platform::SeekFrom::kStart, 0);
  Refill();
  buffer_.Ends = document::DecideLineEnds({buffer_.Storage.get(), buffer_.Count});
  buffer_.Encoding = DecideTextEncoding({buffer_.Storage.get(), buffer_.Count});
}

DosResult<bool> LineReader::CloseFile() {
  if (!IsOpen()) return DosResult<bool>::Failure(platform::dos_error::kInvalidHandle);
  // The handle is cleared before closing, so the reader counts as closed even when the close
  // fails.
  const DosHandle handle = std::exchange(handle_, 0);
  buffer_ = LineBuffer{};
  return files_.Close(handle);
}

DosResult<FileOffset> LineReader::SeekFile(platform::SeekFrom from, std::int64_t offset) {
  if (!IsOpen()) return DosResult<FileOffset>::Failure(platform::dos_error::kInvalidHandle);
  // The system's position lies `Count` bytes beyond the logical one.
  if (from == platform::SeekFrom::kCurrent) offset -= static_cast<std::int64_t>(buffer_.Count);
  // At offset 1,000 with 300 bytes buffered the system stands at 1,300, so a seek of +10 from the
  // current position becomes -290 and lands at 1,010.
  buffer_.Position = buffer_.Count = 0;
  buffer_.Ended = false;
  buffer_.WindowStalled = false;
  buffer_.ReadError = 0;
  const auto moved = files_.Seek(handle_, from, offset);
  if (moved) buffer_.Offset = moved.Value();
  return moved;
}

void LineReader::Refill() {
  std::uint8_t* data = buffer_.Storage.get();
  // Moving the unread bytes to the front makes any Line or span handed out before point at other
  // bytes.
  std::memmove(data, data + buffer_.Position, buffer_.Count);
  buffer_.Position = 0;
  const auto got = files_.Read(handle_, {data + buffer_.Count, kLineBufferSize - buffer_.Count});
  if (!got) {
    buffer_.ReadError = got.Error();
    buffer_.Ended = true;
    return;
  }
  buffer_.Ended = got.Value() < kLineBufferSize - buffer_.Count;
  buffer_.Count += got.Value();
}

Line LineReader::Consume(std::size_t length, std::size_t ending) {
  Line line{buffer_.Storage.get() + buffer_.Position, static_cast<std::uint16_t>(length),
            buffer_.Offset, buffer_.Offset + length + ending};
  buffer_.Position += length + ending;
  buffer_.Count -= length + ending;
  buffer_.Offset = line.Next;
  ++buffer_.LinesRead;
  return line;
}

Line LineReader::ConsumePiece() {
  const std::uint8_t* unread = buffer_.Storage.get() + buffer_.Position;
  const std::size_t length = buffer_.Encoding == TextEncoding::kUtf8
                                 ? WholeCharacterPiece(unread, buffer_.Count, kMaxLinePiece)
                                 : kMaxLinePiece;
  return Consume(length, 0);
}

std::optional<ReadResult> LineReader::LineInBuffer() {
  const std::uint8_t* unread = buffer_.Storage.get() + buffer_.Position;
  // A line of up to 4,096 bytes and its end: look one byte past a full piece
  // (two in Unix text, where a CR before the LF belongs to the end).
  const bool crBefore = TakesCarriageReturnBefore(buffer_.Ends);
  const std::size_t ahead = std::min(buffer_.Count, kMaxLinePiece + (crBefore ? 2 : 1));
  const auto* end =
      static_cast<const std::uint8_t*>(std::memchr(unread, EndByte(buffer_.Ends), ahead));
  if (end != nullptr && crBefore) {
    const auto length = static_cast<std::size_t>(end - unread);
    // An LF at index 4,097 after a CR leaves 4,096 bytes of text and a two-byte end; with no CR
    // before it, 4,097 bytes remain, too many for one piece.
    const std::size_t ending = length > 0 && unread[length - 1] == kCarriageReturn ? 2 : 1;
    const std::size_t text = length + 1 - ending;
    if (text <= kMaxLinePiece) return ReadResult{Consume(text, ending), buffer_.ReadError};
    end = nullptr;  // 4,097 bytes before the LF: the line's first piece comes first
  }
  if (end != nullptr) {
    const auto length = static_cast<std::size_t>(end - unread);
    // Whether an LF follows the CR and joins its end is known only once the next byte is buffered
    // or the file has ended; until then the buffer is refilled.
    const bool lfKnown = length + 1 < buffer_.Count || buffer_.Ended;
    if (!lfKnown) return std::nullopt;
    const bool lf = length + 1 < buffer_.Count && unread[length + 1] == kLineFeed;
    return ReadResult{Consume(length, lf ? 2 : 1), buffer_.ReadError};
  }
  // Unix text not yet ended waits for one byte more than a piece, since a CR in the piece's last
  // place may yet take an LF and end a line of exactly 4,096 bytes.
  if (buffer_.Count > kMaxLinePiece + (crBefore && !buffer_.Ended ? 1 : 0)) {
    return ReadResult{ConsumePiece(), buffer_.ReadError};
  }
  if (!buffer_.Ended) return std::nullopt;
  if (buffer_.Count == 0) return ReadResult{std::nullopt, buffer_.ReadError};
  // The last line of the file, without an end; a final Ctrl-Z is not text.
  const std::size_t length = buffer_.Count - (unread[buffer_.Count - 1] == kCtrlZ ? 1 : 0);
  // The Ctrl-Z still counts in the line end, so Next reaches the file's end.
  return ReadResult{Consume(length, buffer_.Count - length), buffer_.ReadError};
}

ReadResult LineReader::ReadLine() {
  if (!IsOpen()) return {};
  for (;;) {
    // Once a refill ends the file or fails, Ended is set and LineInBuffer always answers, so the
    // loop stops.
    if (auto read = LineInBuffer()) return *read;
    Refill();
  }
}

std::span<const std::uint8_t> LineReader::TakeLinesAsPrinted() {
  if (!IsOpen() || buffer_.Ends != LineEnds::kDos) return {};
  // Lines as long as a piece ahead are read in first, so that a run is long.
  if (buffer_.Count <= kMaxLinePiece + 1 && !buffer_.Ended) Refill();
  const ShortLines run = ScanLinesAsPrinted(buffer_.Storage.get(), buffer_.Position,
                                            buffer_.Position + buffer_.Count, kMaxLinePiece);
  const std::span<const std::uint8_t> taken{buffer_.Storage.get() + buffer_.Position,
                                            run.Next - buffer_.Position};
  PassOver(run.Next, run.Lines);
  return taken;
}

void LineReader::PassOver(std::size_t to, std::uint64_t lines) {
  const std::size_t bytes = to - buffer_.Position;
  buffer_.Position = to;
  buffer_.Count -= bytes;
  buffer_.Offset += bytes;
  buffer_.LinesRead += lines;
}

// The buffer is dropped, and the reading goes on after what the window passed.
void LineReader::PassWindow(FileOffset bytes, std::uint64_t lines) {
  buffer_.Position = buffer_.Count = 0;
  buffer_.Offset += bytes;
  buffer_.ReadError = 0;
  // With the buffer empty, the system's position and Offset agree again, so the next Refill reads
  // on after the window.
  files_.Seek(handle_, platform::SeekFrom::kStart, static_cast<std::int64_t>(buffer_.Offset));
  buffer_.LinesRead += lines;
}

}  // namespace inkpeek::document
