/*
 * Checks a stored rule table once, when it is loaded: first the header, then each record in turn,
 * following the chain in which every record starts right after the one before. Each check returns
 * a readable fault text, empty when sound, and Load turns the first fault into nullopt plus that
 * text. A table that passes is copied and kept with its record offsets, so Rule can index straight
 * into it.
 */
#include "hue/hue_rule_table.h"

#include <utility>

namespace inkpeek::hue {
namespace {

// Little-endian: bytes 0x34 then 0x12 give 0x1234. The caller must keep at + 1 inside bytes.
std::uint16_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Two uppercase hex digits and an 'h' suffix, so 0x3C gives "3Ch".
std::string Hex(std::uint8_t byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F], 'h'};
}

std::string Number(std::size_t value) {
  return std::to_string(value);
}

// Checks that every element of a pattern is whole and takes something. Returns
// an empty text when the pattern is sound.
std::string PatternFault(std::span<const std::uint8_t> pattern) {
  // Literals advance one byte and counted elements two, so a count byte that would lie past the
  // pattern's end is caught before it is read.
  for (std::size_t i = 0; i < pattern.size(); i += ElementSize(pattern[i])) {
    const std::uint8_t code = pattern[i];
    if (ElementKindOf(code) == ElementKind::kLiteral) continue;
    const std::string element = "element " + Hex(code) + " at pattern byte " + Number(i);
    if (i + 1 >= pattern.size()) return element + " has no count byte inside the record";
    if (pattern[i + 1] == 0) return element + " has a count of 0";
  }
  return {};
}

// Checks the record of rule `index` at `offset`. Returns an empty text when the
// record is sound.
std::string RecordFault(std::span<const std::uint8_t> bytes, std::size_t index,
                        std::size_t offset) {
  const std::string where = "rule " + Number(index) + " at offset " + Number(offset) + ": ";
  const std::string tableEnd = "the table's end (" + Number(bytes.size()) + " bytes)";
  // Checked first because the length byte is read from this offset.
  if (offset >= bytes.size()) return where + "record starts past " + tableEnd;
  const std::size_t length = bytes[offset];
  if (length < HueRule::kMinLength) {
    return where + "record length " + Number(length) + " is below the minimum of " +
           Number(HueRule::kMinLength);
  }
  // Bounds the record before its pattern is viewed, so the subspan below stays inside bytes;
  // length is already at least kMinLength, so the pattern length is never negative.
  if (offset + length > bytes.size()) {
    return where + "record of " + Number(length) + " bytes runs past " + tableEnd;
  }
  const std::string fault =
      PatternFault(bytes.subspan(offset + HueRule::kHeaderSize, length - HueRule::kHeaderSize));
  return fault.empty() ? fault : where + fault;
}

std::string HeaderFault(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < HueRuleTable::kHeaderSize) {
    return "table of " + Number(bytes.size()) + " bytes is shorter than its " +
           Number(HueRuleTable::kHeaderSize) + "-byte header";
  }
  // A first offset equal to the table's size passes here; if the table has any rules, RecordFault
  // then rejects it.
  const std::size_t first = ReadWord(bytes, 2);
  if (first < HueRuleTable::kHeaderSize) {
    return "first record offset " + Number(first) + " lies inside the header";
  }
  if (first > bytes.size()) {
    return "first record offset " + Number(first) + " lies past the table's end (" +
           Number(bytes.size()) + " bytes)";
  }
  return {};
}

}  // namespace

std::optional<HueRuleTable> HueRuleTable::Load(std::span<const std::uint8_t> bytes,
                                               std::string* error) {
  auto reject = [error](std::string reason) -> std::optional<HueRuleTable> {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };
  if (std::string fault = HeaderFault(bytes); !fault.empty()) return reject(std::move(fault));

  const std::size_t count = ReadWord(bytes, 0);
  std::vector<std::uint32_t> offsets;
  offsets.reserve(count);
  std::size_t offset = ReadWord(bytes, 2);
  for (std::size_t index = 0; index < count; ++index) {
    if (std::string fault = RecordFault(bytes, index, offset); !fault.empty()) {
      return reject(std::move(fault));
    }
    offsets.push_back(static_cast<std::uint32_t>(offset));
    // Records sit back to back: a 9-byte record at offset 4 puts the next one at 13.
    offset += bytes[offset];
  }
  return HueRuleTable({bytes.begin(), bytes.end()}, std::move(offsets));
}

}  // namespace inkpeek::hue
