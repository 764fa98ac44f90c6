#pragma once
// Trying one rule's pattern at one position of a line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "hue/hue_rule.h"

namespace inkpeek::hue {

// `text` is the line up to the point where it ends for this attempt (the first
// NUL at or after `position`); nothing beyond it is read. Returns where the
// match ends, or nullopt when the pattern does not match at `position`. A
// match always takes at least one character.
std::optional<std::size_t> MatchPattern(const HueRule& rule, std::span<const std::uint8_t> text,
                                        std::size_t position);

}  // namespace inkpeek::hue
