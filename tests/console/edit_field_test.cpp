// Trimming the text a field leaves.

#include "console/edit_field.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace inkpeek::console {
namespace {

// TrimTrailingBlanks gets only the buffer's start, so it must find the end at the terminating
// zero; it returns the kept length and writes the new end into the text. Only spaces go: "a \t "
// keeps its tab.
TEST(TrimTrailingBlanksTest, RemovesOnlyTrailingBlanks) {
  const struct {
    std::string_view Text;
    std::string_view Trimmed;
  } cases[] = {
      {"", ""},       {"   ", ""},    {"ab  ", "ab"},    {"  ab", "  ab"},
      {"a b", "a b"}, {"a\t", "a\t"}, {"a \t ", "a \t"}, {"x", "x"},
  };
  for (const auto& c : cases) {
    std::string text(c.Text);
    EXPECT_EQ(TrimTrailingBlanks(reinterpret_cast<std::uint8_t*>(text.data())), c.Trimmed.size());
    EXPECT_EQ(std::string(text.c_str()), c.Trimmed) << '"' << c.Text << '"';
  }
}

}  // namespace
}  // namespace inkpeek::console
