#pragma once
// The wide numbers positions in a file are counted in, whatever its size.
// Line numbers, page numbers and file offsets are types of their own, so that
// one is never passed where another is meant; they cost what a bare integer costs.

#include <compare>
#include <concepts>
#include <cstdint>
#include <ostream>

namespace inkpeek {

using DisplayColumn = std::uint32_t;  // counted after tab expansion

// A count of lines, pages or bytes, or a 0-based place among them. It is made from
// a plain number where one is written; a plain number comes back out only on
// request (Value, or a cast), never by itself.
template <class Tag>
class Count {
 public:
  constexpr Count() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): literals and counts read from files
  constexpr Count(std::uint64_t value) : value_(value) {}

  constexpr std::uint64_t Value() const { return value_; }
  template <std::integral Integer>
  constexpr explicit operator Integer() const {
    return static_cast<Integer>(value_);
  }
  // The 1-based number the user is shown (the title bar, messages).
  constexpr std::uint64_t Shown() const { return value_ + 1; }

  friend constexpr bool operator==(Count, Count) = default;
  friend constexpr auto operator<=>(Count, Count) = default;
  friend constexpr Count operator+(Count a, Count b) { return Count(a.value_ + b.value_); }
  friend constexpr Count operator-(Count a, Count b) { return Count(a.value_ - b.value_); }
  constexpr Count& operator+=(Count by) {
    value_ += by.value_;
    return *this;
  }
  constexpr Count& operator-=(Count by) {
    value_ -= by.value_;
    return *this;
  }
  constexpr Count& operator++() {
    ++value_;
    return *this;
  }
  constexpr Count& operator--() {
    --value_;
    return *this;
  }
  friend std::ostream& operator<<(std::ostream& stream, Count count) {
    return stream << count.value_;
  }

 private:
  std::uint64_t value_ = 0;
};

using LineNumber = Count<struct LineTag>;  // 0-based, as the line reader delivers lines
using PageNumber = Count<struct PageTag>;
using FileOffset = Count<struct OffsetTag>;  // bytes from the start of a file

// Where pages of `rowsPerPage` lines put a line: its page and its place in it.
constexpr PageNumber PageOf(LineNumber line, std::uint32_t rowsPerPage) {
  return line.Value() / rowsPerPage;
}
constexpr std::uint32_t LineInPageOf(LineNumber line, std::uint32_t rowsPerPage) {
  return static_cast<std::uint32_t>(line.Value() % rowsPerPage);
}
constexpr LineNumber FirstLineOf(PageNumber page, std::uint32_t rowsPerPage) {
  return page.Value() * rowsPerPage;
}

}  // namespace inkpeek
