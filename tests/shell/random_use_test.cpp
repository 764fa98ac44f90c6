// Long random key sequences over random files: after every key the view
// position keeps its invariants, the bars are whole, every text row shows
// what an independent reading of the file gives at that position, and the
// screen is what a fresh drawing of the whole screen from the viewer's state
// gives (a message that waits for a key is dismissed before that check).

#include <gtest/gtest.h>

#include <random>

#include "support/viewer_session.h"

namespace inkpeek::testing {
namespace {

using namespace console::key;

// Whether the file is Unix text: in its first 64 KiB, LFs without a CR
// before them outnumber CR LF pairs.
bool IsUnixText(const std::string& bytes) {
  const std::string head = bytes.substr(0, 64 * 1024);
  std::size_t pairs = 0;
  std::size_t lone = 0;
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (head[i] == '\n') ++(i > 0 && head[i - 1] == '\r' ? pairs : lone);
  }
  return lone > pairs;
}

// The file's lines, read independently of the viewer: a CR ends a line and
// takes a following LF (in Unix text an LF ends it, and takes a CR before it);
// pieces of 4,096 bytes; a Ctrl-Z at the very end is no text.
std::vector<std::string> ReferenceLines(const std::string& bytes) {
  const bool unix = IsUnixText(bytes);
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t found = bytes.find(unix ? '\n' : '\r', at);
    const std::size_t end = found == std::string::npos ? bytes.size() : found;
    const bool crBefore = unix && found != std::string::npos && end > at && bytes[end - 1] == '\r';
    const std::size_t textEnd = end - (crBefore ? 1 : 0);
    if (textEnd - at > 4096) {
      lines.push_back(bytes.substr(at, 4096));
      at += 4096;
      continue;
    }
    std::string line = bytes.substr(at, textEnd - at);
    if (found == std::string::npos && !line.empty() && line.back() == '\x1A') line.pop_back();
    lines.push_back(line);
    at = end + (found == std::string::npos ? 0 : 1);
    if (!unix && found != std::string::npos && at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return lines;
}

// A text row as the PC draws it: from the first text column, tabs to stops
// of 8 (or as their glyph), the first `column` display columns skipped, cut at 79.
std::string ReferenceRow(const std::string& line, bool expandTabs, DisplayColumn column,
                         int firstColumn) {
  std::string shown;
  for (char c : line) {
    if (c == '\t' && expandTabs) {
      shown.append(8 - shown.size() % 8, ' ');
    } else {
      shown += c;
    }
  }
  shown = column < shown.size() ? shown.substr(column) : "";
  std::string row(static_cast<std::size_t>(firstColumn), ' ');
  row += shown;
  row.resize(80, ' ');
  return row;
}

std::string RandomFile(std::mt19937& random) {
  using namespace std::string_literals;
  const std::string pieces[] = {"word "s,    "\t"s,  "\r\n"s, "\r"s, "\n"s, "\0"s,
                                "\xB0\xC4"s, "1. "s, "* "s,   "> "s, "x"s};
  std::string bytes;
  switch (random() % 6) {
    case 0:
      return "";
    case 1:
      return "just one line";
    case 2:
      return NumberedLines(23);
    case 3:
      bytes = std::string(5000, 'L') + "\r\n" + NumberedLines(30) + std::string(4097, 'M');
      break;
    default:
      for (int n = static_cast<int>(random() % 3000); n > 0; --n) {
        const std::size_t pick = random() % std::size(pieces);
        bytes += pieces[pick];
      }
  }
  if (random() % 3 == 0) bytes += "\x1A";
  return bytes;
}

void CheckScreen(ViewerSession& session, const std::vector<std::string>& lines, bool expandTabs,
                 const std::string& context) {
  const auto& viewer = session.Viewer();
  const document::ViewPosition& at = session.Position();
  const auto rows = viewer.CurrentLayout().RowsPerPage;
  ASSERT_LE(document::Page(at, rows), viewer.Index().LastPage) << context;
  ASSERT_EQ(session.Row(0).substr(0, 9), " Ink-Peek") << context;
  ASSERT_EQ(session.Row(rows + 1).substr(54, 24), "B(ookmark) Q(uit) ?=Help") << context;
  const int firstColumn = viewer.CurrentView().FirstTextColumn;
  for (int row = 1; row <= rows; ++row) {
    const LineNumber line = at.TopLine + static_cast<LineNumber>(row - 1);
    const std::string expected =
        line < lines.size() ? ReferenceRow(lines[line.Value()], expandTabs, at.Column, firstColumn)
                            : std::string(80, ' ');
    ASSERT_EQ(session.Row(row), expected) << context << " row " << row;
  }
}

TEST(RandomUse, InvariantsHoldAfterEveryKey) {
  const console::KeyCode keys[] = {kUp,   kDown, kDown, kDown,  kPageUp, kPageDown, kPageDown,
                                   kHome, kEnd,  kLeft, kRight, '<',     'b',       'j',
                                   'w',   't',   'h',   'r',    'n',     'p',       'l',
                                   kAltL, kF1,   kF9,   'x'};
  std::mt19937 random(20261212);
  for (int file = 0; file < 24; ++file) {
    const std::string bytes = RandomFile(random);
    const std::vector<std::string> lines = ReferenceLines(bytes);
    SessionOptions options = WithText(bytes);
    if (file % 3 == 0) options.Video = {platform::AdapterKind::kVga, 50, 50, 9};
    ViewerSession session(options);
    bool expandTabs = true;
    std::string history;
    for (int step = 0; step < 150; ++step) {
      const console::KeyCode k = keys[random() % std::size(keys)];
      history += std::to_string(k) + " ";
      session.Press(k);
      if (k == 't') expandTabs = !expandTabs;
      // A message that waits for a key: the key dismisses it.
      if (session.Text(session.Viewer().CurrentLayout().BottomRow()) == " Text Not Found!")
        session.Press('x');
      const std::string context = "file " + std::to_string(file) + " keys " + history;
      CheckScreen(session, lines, expandTabs, context);
      if (HasFatalFailure()) return;
      // What is shown is what a fresh drawing of the state gives. (The one
      // exception, a find cancelled at its prompt, has a test of its own.)
      const std::vector<platform::Cell> shown = session.Cells();
      session.RedrawFromState();
      ASSERT_TRUE(session.Cells() == shown) << context;
    }
  }
}

}  // namespace
}  // namespace inkpeek::testing
