#include "hue/pattern_match.h"

#include "base/characters.h"
#include "hue/char_class.h"

namespace inkpeek::hue {
namespace {

bool MatchLiteral(std::uint8_t code, bool matchCase, std::span<const std::uint8_t> text,
                  std::size_t& q) {
  if (q == text.size()) return false;
  const std::uint8_t c = text[q];
  const bool same = matchCase ? c == code : FoldToLower(c) == FoldToLower(code);
  if (!same) return false;
  ++q;
  return true;
}

bool MatchAnyChar(std::size_t count, std::span<const std::uint8_t> text, std::size_t& q) {
  if (text.size() - q < count) return false;
  q += count;
  return true;
}

// Takes as many characters of the selected classes as it can, up to `count`.
bool MatchCharClass(std::uint8_t code, std::size_t count, std::span<const std::uint8_t> text,
                    std::size_t& q) {
  const std::uint8_t classes = code & 0x0F;
  std::size_t taken = 0;
  while (taken < count && q < text.size() && (CharClassOf(text[q]) & classes) != 0) {
    ++q;
    ++taken;
  }
  if (taken == count) return true;
  if (q == text.size()) return code == kNonBlankOrEndCode;
  return taken > 0;
}

}  // namespace

std::optional<std::size_t> MatchPattern(const HueRule& rule, std::span<const std::uint8_t> text,
                                        std::size_t position) {
  if (position >= text.size()) return std::nullopt;
  const std::span<const std::uint8_t> pattern = rule.pattern;
  const bool matchCase = rule.Has(RuleFlag::MatchCase);
  std::size_t q = position;
  for (std::size_t i = 0; i < pattern.size(); i += ElementSize(pattern[i])) {
    const std::uint8_t code = pattern[i];
    const ElementKind kind = ElementKindOf(code);
    if (kind == ElementKind::kLiteral) {
      if (!MatchLiteral(code, matchCase, text, q)) return std::nullopt;
      continue;
    }
    // A loaded table never lacks the count byte; a rule made by hand might.
    if (i + 1 >= pattern.size()) return std::nullopt;
    const std::size_t count = pattern[i + 1];
    const bool matched = kind == ElementKind::AnyChar ? MatchAnyChar(count, text, q)
                                                      : MatchCharClass(code, count, text, q);
    if (!matched) return std::nullopt;
  }
  // Only elements with a count of 0, which a loaded table never has, take nothing.
  if (q == position) return std::nullopt;
  return q;
}

}  // namespace inkpeek::hue
