#pragma once
// A colour for the non-printable characters of the line being drawn. A hue rule
// switches it on for one line; the renderer switches it off after the line.

#include "base/attribute.h"

namespace inkpeek::hue {

struct NonPrintableColour {
  bool On = false;
  Attribute Attr = 0;

  void SwitchOn(Attribute a) {
    On = true;
    Attr = a;
  }
  void SwitchOff() { On = false; }
};

}  // namespace inkpeek::hue
