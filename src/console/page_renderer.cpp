/*
 * Draws lines from the file's current read position, so each caller first seeks the index:
 * DrawPage and RevealTopLine seek the top line, RevealBottomLine seeks the bottom one. Each line
 * is first coloured into spans_, and DrawLine then writes it span by span. It takes the UTF-8 path
 * whenever DecodedLine has set characters_.
 */
#include "console/page_renderer.h"

namespace inkpeek::console {

void PageRenderer::DrawPage() {
  index_.SeekTopLine(view_.Position);
  screen_.ClearTextArea();
  DrawRows(view_.Position.TopLine, 1, layout_.RowsPerPage);
}

Attribute PageRenderer::ColourLine(const document::Line& line, LineNumber number,
                                   hue::NonPrintableColour& nonPrintable) {
  spans_.Reset(line.Length, settings_.TextAttr);
  // The found line is drawn wholly in the find attribute, and the hue rules are not run on it.
  if (view_.FoundLineHighlight && number == view_.FoundLineNumber) {
    spans_.SetFirstAttribute(settings_.FindAttr);
    return settings_.FindAttr;
  }
  if (line.Length == 0 || rules_.Empty() || !settings_.HuesOn()) return settings_.TextAttr;
  return matcher_.HueLine(line.Text, line.Length, number, settings_.TextAttr, spans_, nonPrintable);
}

void PageRenderer::DrawRows(LineNumber firstLine, int row, std::uint32_t count) {
  LineNumber number = firstLine;
  const bool utf8 = file_.Encoding() == document::TextEncoding::kUtf8;
  for (std::uint32_t i = 0; i < count; ++i, ++row, ++number) {
    const auto read = file_.NextLine();
    // At the file's end the loop stops, and the rows left over keep the blank that the clear or
    // the scroll gave them.
    if (!read) break;
    const document::Line line = utf8 ? DecodedLine(*read) : *read;
    TextRun run{0, view_.Position.Column, view_.TabExpansion, {}};
    const Attribute base = ColourLine(line, number, run.NonPrintable);
    DrawLine(run, row, base, line.Text);
  }
  // This is reset after the rows so that a later call to DrawLine on code-page text does not use a
  // stale decoded line.
  characters_ = nullptr;
}

void PageRenderer::DrawLine(const TextRun& run, int row, Attribute base, const std::uint8_t* text) {
  screen_.ClearRow(row, base);
  TextRun next = run;
  // Each span starts at the screen and logical columns where the previous span ended, so tab stops
  // stay counted from the line's start.
  RunEnd end{view_.FirstTextColumn, run.LogicalColumn};
  std::uint16_t previousEnd = 0;
  for (const hue::ColourSpan& span : spans_.Spans()) {
    next.LogicalColumn = end.LogicalColumn;
    end = characters_ != nullptr
              ? WriteUtf8Span(next, previousEnd, span.end, row, end.Column, span.attribute)
              : screen_.TextWriter(next, text + previousEnd, span.end - previousEnd, row,
                                   end.Column, span.attribute);
    // Once a span is cut at the right edge, nothing after it can show.
    if (end.Column > screen_.LastColumn()) break;
    previousEnd = span.end;
  }
}

void PageRenderer::RevealBottomLine() {
  screen_.ScrollTextAreaUp();
  const LineNumber bottom = view_.Position.TopLine + (layout_.RowsPerPage - 1);
  index_.SeekLine(bottom);
  DrawRows(bottom, layout_.RowsPerPage, 1);
}

void PageRenderer::RevealTopLine() {
  screen_.ScrollTextAreaDown();
  index_.SeekTopLine(view_.Position);
  DrawRows(view_.Position.TopLine, 1, 1);
}

}  // namespace inkpeek::console
