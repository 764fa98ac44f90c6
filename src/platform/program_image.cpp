/*
 * Reads the file header of a 64-bit little-endian ELF program through FileServices, then walks its
 * program header table with one seek and one exact-size read per entry. It keeps the writable
 * loadable segment that starts earliest in the file, and a short read anywhere ends the search
 * with nothing. Fields are built byte by byte, so the result does not depend on the host's byte
 * order.
 */
#include "platform/program_image.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace inkpeek::platform {
namespace {

// The fields of the ELF64 file and program headers that are read, at their
// offsets in the format.
constexpr std::size_t kFileHeaderSize = 64;
// Offsets in the file header of the table's position (8 bytes), its entry size and its entry count
// (2 bytes each).
constexpr std::size_t kProgramHeaderOffsetField = 32;
constexpr std::size_t kProgramHeaderSizeField = 54;
constexpr std::size_t kProgramHeaderCountField = 56;
constexpr std::size_t kProgramHeaderSize = 56;
// In an entry, the type is at 0, the flags at 4, the segment's file offset at 8 and its size in
// the file at 32.
constexpr std::size_t kSegmentOffsetField = 8;
constexpr std::size_t kSegmentFileSizeField = 32;
constexpr std::uint32_t kLoadableSegment = 1;
constexpr std::uint32_t kWritableFlag = 2;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;

template <class T>
T LittleEndianAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  T value = 0;
  // Walks from the top byte down, shifting each one in below the last: bytes 34 12 at `at` give
  // 0x1234 for a uint16_t.
  for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[at + i]);
  return value;
}

// A read of the file services takes in all it can: fewer bytes is the end of the file.
bool ReadAt(FileServices& files, DosHandle handle, FileOffset offset,
            std::span<std::uint8_t> into) {
  if (!files.Seek(handle, SeekFrom::kStart, static_cast<std::int64_t>(offset))) return false;
  const auto got = files.Read(handle, into);
  return got && got.Value() == into.size();
}

bool IsElf64LittleEndian(std::span<const std::uint8_t> header) {
  return std::memcmp(header.data(),
                     "\x7F"
                     "ELF",
                     4) == 0 &&
         header[4] == kClass64 && header[5] == kLittleEndian;
}

}  // namespace

std::optional<DataSegment> WritableData(FileServices& files, DosHandle handle) {
  std::array<std::uint8_t, kFileHeaderSize> header{};
  if (!ReadAt(files, handle, 0, header) || !IsElf64LittleEndian(header)) return std::nullopt;
  const auto table = LittleEndianAt<std::uint64_t>(header, kProgramHeaderOffsetField);
  const auto entrySize = LittleEndianAt<std::uint16_t>(header, kProgramHeaderSizeField);
  const auto entries = LittleEndianAt<std::uint16_t>(header, kProgramHeaderCountField);
  // Entries narrower than the 56 bytes read are refused, and wider ones are stepped over by
  // entrySize.
  if (entrySize < kProgramHeaderSize) return std::nullopt;
  std::optional<DataSegment> first;
  std::array<std::uint8_t, kProgramHeaderSize> entry{};
  for (std::uint16_t i = 0; i < entries; ++i) {
    if (!ReadAt(files, handle, table + std::uint64_t{i} * entrySize, entry)) return std::nullopt;
    const bool writableData = LittleEndianAt<std::uint32_t>(entry, 0) == kLoadableSegment &&
                              (LittleEndianAt<std::uint32_t>(entry, 4) & kWritableFlag) != 0;
    const DataSegment segment{LittleEndianAt<std::uint64_t>(entry, kSegmentOffsetField),
                              LittleEndianAt<std::uint64_t>(entry, kSegmentFileSizeField)};
    // Keeps the lowest offset: writable segments at 0x2000 and 0x1000, in either order, yield the
    // one at 0x1000.
    if (writableData && (!first || segment.Offset < first->Offset)) first = segment;
  }
  return first;
}

}  // namespace inkpeek::platform
