#pragma once
// The PC the viewer runs on: BIOS data area, video adapter and keyboard.

#include "platform/bios_data_area.h"
#include "platform/bios_keyboard.h"
#include "platform/timer.h"
#include "platform/video_adapter.h"

namespace inkpeek::platform {

struct Bios {
  explicit Bios(VideoAdapter::Config video = {}) : Adapter(DataArea, video), Keyboard(DataArea) {}
  Bios(const Bios&) = delete;
  Bios& operator=(const Bios&) = delete;

  BiosDataArea DataArea;
  VideoAdapter Adapter;
  BiosKeyboard Keyboard;
  Timer SystemTimer;
};

}  // namespace inkpeek::platform
