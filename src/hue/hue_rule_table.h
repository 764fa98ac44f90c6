#pragma once
// The ordered list of colouring rules, in its storage format: a header of the
// rule count and the offset of the first record (16-bit little-endian each),
// then the records back to back. A table is checked once, when it is loaded,
// so that the matcher can trust every record it is given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hue/hue_rule.h"

namespace inkpeek::hue {

class HueRuleTable {
 public:
  static constexpr std::size_t kHeaderSize = 4;

  // Takes a copy of `bytes`. A table that breaks the record format gives
  // nullopt, and `error` (when given) says where and how it breaks.
  static std::optional<HueRuleTable> Load(std::span<const std::uint8_t> bytes,
                                          std::string* error = nullptr);

  std::size_t RuleCount() const { return recordOffsets_.size(); }
  bool Empty() const { return recordOffsets_.empty(); }
  // `index` must be below RuleCount().
  HueRule Rule(std::size_t index) const {
    return HueRule::FromRecord(bytes_.data() + recordOffsets_[index]);
  }
  // The table as it was loaded, header included.
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

 private:
  HueRuleTable(std::vector<std::uint8_t> bytes, std::vector<std::uint32_t> recordOffsets)
      : bytes_(std::move(bytes)), recordOffsets_(std::move(recordOffsets)) {}

  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint32_t> recordOffsets_;
};

}  // namespace inkpeek::hue
