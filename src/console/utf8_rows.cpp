#include "console/page_renderer.h"

namespace inkpeek::console {

document::Line PageRenderer::DecodedLine(const document::Line& line) {
  utf8_.Decode(line, screen_.Adapter().CurrentCodePage());
  characters_ = &utf8_;
  return utf8_.AsBytes();
}

// Runs of characters the code page has go through the text writer as bytes,
// exactly as code-page text does; the others one at a time.
RunEnd PageRenderer::WriteUtf8Span(TextRun run, std::size_t from, std::size_t to, int row,
                                   int column, Attribute attribute) {
  RunEnd end{column, run.LogicalColumn};
  std::size_t at = from;
  while (at < to && end.Column <= screen_.LastColumn()) {
    run.LogicalColumn = end.LogicalColumn;
    std::size_t plain = at;
    while (plain < to && !utf8_.Outside(plain)) ++plain;
    if (plain > at) {
      end = screen_.TextWriter(run, utf8_.Bytes() + at, plain - at, row, end.Column, attribute);
      at = plain;
      continue;
    }
    const DrawnCharacter& character = utf8_.Character(at);
    end = screen_.OutsideWriter(run, character.Outside, character.Width, utf8_.Bytes()[at], row,
                                end.Column, attribute);
    ++at;
  }
  return end;
}

}  // namespace inkpeek::console
