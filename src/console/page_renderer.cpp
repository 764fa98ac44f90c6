#include "console/page_renderer.h"

namespace inkpeek::console {

void PageRenderer::DrawPage() {
  index_.SeekTopLine(view_.Position);
  screen_.ClearTextArea();
  DrawRows(view_.Position.TopLine, 1, layout_.RowsPerPage);
}

Attribute PageRenderer::ColourLine(const document::Line& line, LineNumber number) {
  spans_.Reset(line.length, settings_.TextAttr);
  if (FoundLineHighlight && number == FoundLineNumber) {
    spans_.SetFirstAttribute(settings_.FindAttr);
    return settings_.FindAttr;
  }
  if (line.length == 0 || rules_.Empty() || !settings_.HuesOn()) return settings_.TextAttr;
  return matcher_.HueLine(line.text, line.length, number, settings_.TextAttr, spans_,
                          screen_.NonPrintable);
}

void PageRenderer::DrawRows(LineNumber firstLine, int row, std::uint32_t count) {
  LineNumber number = firstLine;
  const bool utf8 = file_.Encoding() == document::TextEncoding::kUtf8;
  for (std::uint32_t i = 0; i < count; ++i, ++row, ++number) {
    const auto read = file_.NextLine();
    if (!read) break;
    const document::Line line = utf8 ? DecodedLine(*read) : *read;
    const Attribute base = ColourLine(line, number);
    screen_.LogicalColumn = 0;
    DrawLine(row, view_.FirstTextColumn, base, line.text);
    screen_.NonPrintable.switchOff();
  }
  characters_ = nullptr;
  screen_.LogicalColumn = view_.Position.Column;
}

void PageRenderer::DrawLine(int row, int column, Attribute base, const std::uint8_t* text) {
  screen_.ClearRow(row, base);
  std::uint16_t previousEnd = 0;
  for (const hue::ColourSpan& span : spans_.Spans()) {
    column = characters_ != nullptr
                 ? WriteUtf8Span(previousEnd, span.end, row, column, span.attribute)
                 : screen_.TextWriter(text + previousEnd, span.end - previousEnd, row, column,
                                      span.attribute);
    if (column > screen_.LastColumn()) break;
    previousEnd = span.end;
  }
}

void PageRenderer::RevealBottomLine() {
  screen_.ScrollTextAreaUp();
  const ViewPosition& at = view_.Position;
  ViewPosition below = at;
  below.Page += 1;
  index_.SeekTopLine(below);
  DrawRows(at.TopLine + layout_.RowsPerPage, layout_.RowsPerPage, 1);
}

void PageRenderer::RevealTopLine() {
  screen_.ScrollTextAreaDown();
  index_.SeekTopLine(view_.Position);
  DrawRows(view_.Position.TopLine, 1, 1);
}

}  // namespace inkpeek::console
