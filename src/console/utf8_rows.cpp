#include "console/page_renderer.h"

namespace inkpeek::console {

document::Line PageRenderer::DecodedLine(const document::Line& line) {
  utf8_.Decode(line, screen_.Adapter().codePage());
  characters_ = &utf8_;
  return utf8_.AsBytes();
}

// Runs of characters the code page has go through the text writer as bytes,
// exactly as code-page text does; the others one at a time.
int PageRenderer::WriteUtf8Span(std::size_t from, std::size_t to, int row, int column,
                                Attribute attribute) {
  std::size_t at = from;
  while (at < to && column <= screen_.LastColumn()) {
    std::size_t plain = at;
    while (plain < to && !utf8_.Outside(plain)) ++plain;
    if (plain > at) {
      column = screen_.TextWriter(utf8_.Bytes() + at, plain - at, row, column, attribute);
      at = plain;
      continue;
    }
    const DrawnCharacter& character = utf8_.Character(at);
    column = screen_.OutsideWriter(character.outside, character.width, utf8_.Bytes()[at], row,
                                   column, attribute);
    ++at;
  }
  return column;
}

}  // namespace inkpeek::console
