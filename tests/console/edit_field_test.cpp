// Trimming the text a field leaves.

#include "console/edit_field.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace inkpeek::console {
namespace {

TEST(TrimTrailingBlanksTest, RemovesOnlyTrailingBlanks) {
  const struct {
    std::string_view text;
    std::string_view trimmed;
  } cases[] = {
      {"", ""},       {"   ", ""},    {"ab  ", "ab"},    {"  ab", "  ab"},
      {"a b", "a b"}, {"a\t", "a\t"}, {"a \t ", "a \t"}, {"x", "x"},
  };
  for (const auto& c : cases) {
    std::string text(c.text);
    EXPECT_EQ(TrimTrailingBlanks(reinterpret_cast<std::uint8_t*>(text.data())), c.trimmed.size());
    EXPECT_EQ(std::string(text.c_str()), c.trimmed) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace inkpeek::console
