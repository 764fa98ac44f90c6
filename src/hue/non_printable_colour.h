#pragma once
// A colour for the non-printable characters of the line being drawn. A hue rule
// switches it on for one line; the renderer switches it off after the line.

#include "base/attribute.h"

namespace inkpeek::hue {

struct NonPrintableColour {
  bool on = false;
  Attribute attribute = 0;

  void switchOn(Attribute a) {
    on = true;
    attribute = a;
  }
  void switchOff() { on = false; }
};

}  // namespace inkpeek::hue
