#pragma once
// Reading and writing a descriptor until everything asked for is moved: a
// system call may move fewer bytes than asked, or be interrupted by a
// signal, and either is no reason to stop.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace inkpeek::platform {

struct Transferred {
  std::size_t Bytes = 0;  // moved before the end, or before a call failed
  bool Failed = false;    // a call failed (or wrote nothing)
};

// Writes all of `bytes`. Where the descriptor does not block, a write it
// refuses for now waits up to `waitMs` for room, and fails after that.
Transferred WriteAll(int fd, std::span<const std::uint8_t> bytes, int waitMs = 0);
// Reads until `into` is full or the file ends, from the descriptor's position
// or, given `at`, from that offset without moving the position.
Transferred ReadAll(int fd, std::span<std::uint8_t> into,
                    std::optional<std::uint64_t> at = std::nullopt);

}  // namespace inkpeek::platform
