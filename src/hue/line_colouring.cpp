/*
 * Runs one rule over one line. It finds the first attempt position from indentation and the rule's
 * column, then tries the pattern at successive positions, charging each attempt and each painted
 * match to the rule's ScanWindow. A match becomes a span, a whole-line recolouring of the base
 * attribute, or the non-printable colour, and the result tells the caller whether the line's work
 * is over.
 */
#include "hue/line_colouring.h"

#include <cstring>

#include "hue/char_class.h"
#include "hue/pattern_match.h"

namespace inkpeek::hue {
namespace {

// Index of the first NUL in [from, length), or length when there is none; from must not exceed
// length.
std::size_t FindNul(const std::uint8_t* line, std::size_t from, std::size_t length) {
  const void* nul = std::memchr(line + from, 0, length - from);
  return nul == nullptr ? length
                        : static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - line);
}

}  // namespace

LineColouring::LineColouring(const std::uint8_t* line, std::uint16_t length, Attribute base,
                             SpanList& spans, hue::NonPrintableColour& nonPrintable)
    : line_(line),
      length_(length),
      firstNul_(FindNul(line, 0, length)),
      base_(base),
      spans_(spans),
      nonPrintable_(nonPrintable) {}

bool LineColouring::TryRule(const HueRule& rule, LineNumber lineNumber, AttemptTrace* trace) {
  // A lineLimit of 0 applies the rule on every line; otherwise it applies only to line numbers
  // below it.
  if (rule.lineLimit != 0 && lineNumber >= rule.lineLimit) return false;
  std::optional<ScanStart> start = FirstAttempt(rule);
  if (!start) return false;
  std::size_t p = start->Position;
  ScanWindow& window = start->Window;
  const std::span<const std::uint8_t> text = TextEndingAfter(p);
  for (;;) {
    const std::size_t remaining = text.size() - p;
    // Reaching the end of text, at the line's end or a NUL, also ends the scan.
    if (remaining == 0 || remaining < rule.minRemaining) return false;
    if (trace != nullptr) trace->Record(p);
    AttemptResult result = AttemptResult::kNoMatch;
    if (const std::optional<std::size_t> end = MatchPattern(rule, text, p)) {
      result = ApplyMatch(rule, p, *end, window);
      // The next attempt starts just past the match, so the matches of one rule never overlap.
      p = *end;
    } else {
      ++p;
    }
    if (result == AttemptResult::kLineDone) return true;
    // The first match of a rule that does not keep scanning wins the line.
    if (result == AttemptResult::kMatched && !rule.Has(RuleFlag::KeepScanning)) return true;
    if (!window.UsePosition()) return false;
  }
}

std::optional<LineColouring::ScanStart> LineColouring::FirstAttempt(const HueRule& rule) const {
  std::size_t indent = 0;
  if (rule.Has(RuleFlag::SkipBlanks)) {
    while (indent < length_ && IsBlankOrTab(line_[indent])) ++indent;
    // A line of nothing but blanks and tabs is not for this rule.
    if (indent == length_ || line_[indent] == 0) return std::nullopt;
  }
  if (rule.column > length_) return std::nullopt;

  ScanStart start{indent, ScanWindow(rule.window)};
  // Indentation short of the column is skipped for free; indentation past it is charged: column 2,
  // indent 5 and window 10 leave 7 positions.
  if (indent < rule.column) {
    start.Position = rule.column;
  } else if (!start.Window.TakeOvershoot(indent - rule.column)) {
    return std::nullopt;
  }
  if (rule.Has(RuleFlag::Anchored)) start.Window.Anchor();
  return start;
}

// The line as far as an attempt at `position` may see it: up to the first NUL
// at or after it.
std::span<const std::uint8_t> LineColouring::TextEndingAfter(std::size_t position) const {
  // firstNul_ is the first NUL of the whole line, so for any position up to it, it is also the
  // first NUL at or after that position.
  const std::size_t end = position <= firstNul_ ? firstNul_ : FindNul(line_, position, length_);
  return {line_, end};
}

LineColouring::AttemptResult LineColouring::ApplyMatch(const HueRule& rule, std::size_t start,
                                                       std::size_t end, ScanWindow& window) {
  const Attribute colour = MatchColour(rule);
  // Checked before WholeLine, so a rule with both flags only sets the non-printable colour and
  // paints no span.
  if (rule.Has(RuleFlag::ColourNonPrintable)) {
    nonPrintable_.SwitchOn(colour);
    return AttemptResult::kMatched;
  }
  if (rule.Has(RuleFlag::WholeLine)) {
    spans_.SetFirstAttribute(colour);
    base_ = colour;
    return AttemptResult::kLineDone;
  }
  // A list that is full, or has no room for this match, finishes the line.
  if (!spans_.InsertSpan(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end),
                         colour) ||
      spans_.Full()) {
    return AttemptResult::kLineDone;
  }
  window.TakeMatch(end - start);
  return AttemptResult::kMatched;
}

Attribute LineColouring::MatchColour(const HueRule& rule) const {
  const bool hide = rule.Has(RuleFlag::HideText);
  if (!hide && !rule.Has(RuleFlag::RuleForeground)) return rule.attribute;
  // HideText sets the foreground to the background, so base 0x1F gives 0x11; RuleForeground keeps
  // the base background, so rule 0x0E on base 0x1F gives 0x1E.
  const std::uint8_t background = base_ & 0xF0;
  const std::uint8_t foreground = hide ? background >> 4 : rule.attribute & 0x0F;
  return static_cast<Attribute>(background | foreground);
}

}  // namespace inkpeek::hue
