/*
 * Copies a record's seven header bytes into the rule's fields in stored order; the pattern is the
 * rest of the record, viewed in place.
 */
#include "hue/hue_rule.h"

namespace inkpeek::hue {

HueRule HueRule::FromRecord(const std::uint8_t* record) {
  HueRule rule;
  rule.length = record[0];
  rule.lineLimit = record[1];
  rule.flags = record[2];
  rule.column = record[3];
  rule.window = record[4];
  rule.minRemaining = record[5];
  rule.attribute = record[6];
  rule.pattern = {record + kHeaderSize, static_cast<std::size_t>(rule.length - kHeaderSize)};
  return rule;
}

}  // namespace inkpeek::hue
