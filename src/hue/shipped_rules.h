#pragma once
// The colouring rules the program carries: numbered entries, bullets, quoted
// lines, line-drawing art, shaded pairs and similar layouts of plain documents.

#include <cstdint>
#include <span>

#include "hue/hue_rule_table.h"

namespace inkpeek::hue {

// The stored table, header included, exactly as the program carries it.
std::span<const std::uint8_t> ShippedHueTableBytes();

// The stored table, loaded through the same checks as any other table.
HueRuleTable ShippedHueRules();

}  // namespace inkpeek::hue
