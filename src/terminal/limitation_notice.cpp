/*
 * Builds a one-line notice of what the terminal cannot show: a size that cuts the screen, fewer
 * than sixteen colours, or a locale that is not UTF-8. Each limit has a full and a brief wording.
 * LimitationNotice collects the limits that apply and uses the full line if it fits the terminal's
 * width, otherwise the brief one. With no limits it returns an empty string.
 */
#include "terminal/limitation_notice.h"

#include <vector>

#include "platform/video_adapter.h"

namespace inkpeek::terminal {
namespace {

constexpr int kColumns = platform::VideoAdapter::kColumns;

// A limit said in full, and said briefly for a narrow terminal.
struct Limit {
  std::string Full;
  std::string Brief;
};

Limit SizeLimit(const DisplayLimits& limits) {
  const std::string columns = std::to_string(limits.Columns);
  const std::string rows = std::to_string(limits.Rows);
  const std::string screenRows = std::to_string(limits.ScreenRows);
  // Reached only when something is short, so enough rows means only the columns are cut. For
  // example, 60 columns reads "60 of kColumns columns" in brief.
  if (limits.Rows >= limits.ScreenRows) {
    return {"only " + columns + " of the screen's " + std::to_string(kColumns) +
                " columns show, the rest is cut",
            columns + " of " + std::to_string(kColumns) + " columns"};
  }
  if (limits.Columns >= kColumns) {
    return {"only " + rows + " of the screen's " + screenRows + " rows show, the rest is cut",
            rows + " of " + screenRows + " rows"};
  }
  // Both the columns and the rows are short, so the whole size is named.
  const std::string screen = std::to_string(kColumns) + "x" + screenRows;
  return {"the terminal's " + columns + "x" + rows + " is smaller than the " + screen +
              " screen, only part of it shows",
          columns + "x" + rows + " of " + screen};
}

Limit ColourLimit(ColourDepth colours) {
  switch (colours) {
    case ColourDepth::kEight:
      return {"8 colours only, bright text shows bold and bright backgrounds dim", "8 colours"};
    case ColourDepth::kNone:
      return {"no colours, colours show as reverse and bold", "no colours"};
    case ColourDepth::kSixteen:
      break;
  }
  // Sixteen colours gives an empty Limit, which LimitationNotice skips because its Full text is
  // empty.
  return {};
}

std::string Joined(const std::vector<Limit>& limits, bool brief) {
  std::string notice = " Ink-Peek: ";
  for (std::size_t i = 0; i < limits.size(); ++i) {
    // The parts are joined with "; ", and the first has no separator before it.
    notice += (i == 0 ? "" : "; ") + (brief ? limits[i].Brief : limits[i].Full);
  }
  return notice + ". ";
}

}  // namespace

std::string LimitationNotice(const DisplayLimits& limits) {
  std::vector<Limit> parts;
  if (limits.Columns < kColumns || limits.Rows < limits.ScreenRows) {
    parts.push_back(SizeLimit(limits));
  }
  if (Limit colours = ColourLimit(limits.Colours); !colours.Full.empty()) {
    parts.push_back(std::move(colours));
  }
  if (!limits.Unicode) {
    parts.push_back({"the locale is not UTF-8, some characters show as look-alikes", "not UTF-8"});
  }
  if (parts.empty()) return {};
  // The notice stops short of the last column (see the painter).
  const std::string full = Joined(parts, false);
  // Strictly less keeps the last column free. The brief form is returned even if it is too wide as
  // well.
  if (static_cast<int>(full.size()) < limits.Columns) return full;
  return Joined(parts, true);
}

}  // namespace inkpeek::terminal
