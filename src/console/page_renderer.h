#pragma once
// Puts the lines of the viewed file on the text rows: the whole page, or the
// one row a one-line move brings into view. Each line is coloured as the found
// line, by the hue rules, or plainly in the text attribute.

#include "base/layout.h"
#include "base/settings_block.h"
#include "console/screen.h"
#include "console/utf8_line.h"
#include "document/page_index.h"
#include "document/view.h"
#include "document/viewed_file.h"
#include "hue/hue_rule_table.h"
#include "hue/rule_matcher.h"
#include "hue/span_list.h"

namespace inkpeek::console {

class PageRenderer {
 public:
  PageRenderer(console::Screen& screen, document::PageIndex& index, document::ViewedFile& file,
               const SettingsBlock& settings, const Layout& layout, const document::View& view,
               const hue::HueRuleTable& rules)
      : screen_(screen),
        index_(index),
        file_(file),
        settings_(settings),
        layout_(layout),
        view_(view),
        rules_(rules),
        matcher_(rules) {}

  void DrawPage();
  // Draws up to `count` lines from the reader's current position on rows from
  // `row` down; the first of them is line `firstLine`.
  void DrawRows(LineNumber firstLine, int row, std::uint32_t count);
  void DrawLine(const TextRun& run, int row, Attribute base, const std::uint8_t* text);
  // Scrolls the text area up one row and draws the line that came into view
  // at the bottom, once the view has moved down by one line.
  void RevealBottomLine();
  // Scrolls the text area down one row and draws the new top line, once the
  // view has moved up by one line.
  void RevealTopLine();

 private:
  Attribute ColourLine(const document::Line& line, LineNumber number,
                       hue::NonPrintableColour& nonPrintable);
  // A line of UTF-8 text as drawn: its characters as code-page bytes, decoded
  // into utf8_, which characters_ then points to.
  document::Line DecodedLine(const document::Line& line);
  // Writes characters [from, to) of the decoded UTF-8 line; the column after them.
  RunEnd WriteUtf8Span(TextRun run, std::size_t from, std::size_t to, int row, int column,
                       Attribute attribute);

  console::Screen& screen_;
  document::PageIndex& index_;
  document::ViewedFile& file_;
  const SettingsBlock& settings_;
  const Layout& layout_;
  const document::View& view_;
  const hue::HueRuleTable& rules_;
  hue::RuleMatcher matcher_;
  hue::SpanList spans_;
  Utf8Line utf8_;
  const Utf8Line* characters_ = nullptr;  // the line being drawn is UTF-8 text
};

}  // namespace inkpeek::console
