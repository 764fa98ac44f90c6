#pragma once
// The wide numbers positions in a file are counted in, whatever its size.

#include <cstdint>

namespace inkpeek {

using FileOffset = std::uint64_t;
using LineNumber = std::uint64_t;  // 0-based, as the line reader delivers lines
using PageNumber = std::uint64_t;
using DisplayColumn = std::uint32_t;  // counted after tab expansion

}  // namespace inkpeek
