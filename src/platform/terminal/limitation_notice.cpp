/*
 * Builds one notice naming what this terminal cannot show, with one part per limit found, and
 * returns an empty string when there is none.
 */
#include "platform/terminal/limitation_notice.h"

#include <vector>

#include "platform/video_adapter.h"

namespace inkpeek::platform::terminal {
namespace {

std::string sizeNotice(const DisplayLimits& limits) {
  // For a 70x20 terminal under a 25-row screen, this gives "the terminal's 70x20 is smaller than
  // the <kColumns>x25 screen, only part of it shows".
  return "the terminal's " + std::to_string(limits.columns) + "x" + std::to_string(limits.rows) +
         " is smaller than the " + std::to_string(VideoAdapter::kColumns) + "x" +
         std::to_string(limits.screenRows) + " screen, only part of it shows";
}

std::string colourNotice(ColourDepth colours) {
  switch (colours) {
    case ColourDepth::kEight:
      return "8 colours only, bright text shows bold and bright backgrounds dim";
    case ColourDepth::kNone:
      return "no colours, colours show as reverse and bold";
    case ColourDepth::kSixteen:
      break;
  }
  return {};
}

}  // namespace

std::string limitationNotice(const DisplayLimits& limits) {
  std::vector<std::string> parts;
  // Too few columns, too few rows, or both give a single part.
  if (limits.columns < VideoAdapter::kColumns || limits.rows < limits.screenRows) {
    parts.push_back(sizeNotice(limits));
  }
  if (std::string colours = colourNotice(limits.colours); !colours.empty()) {
    parts.push_back(std::move(colours));
  }
  if (!limits.unicode)
    parts.push_back("the locale is not UTF-8, some characters show as look-alikes");
  if (parts.empty()) return {};
  std::string notice = " Ink-Peek: ";
  // Two parts A and B give " Ink-Peek: A; B. ".
  for (std::size_t i = 0; i < parts.size(); ++i) notice += (i == 0 ? "" : "; ") + parts[i];
  return notice + ". ";
}

}  // namespace inkpeek::platform::terminal
