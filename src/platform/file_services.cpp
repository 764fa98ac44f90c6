/*
 * Gives a file service that only scans one window at a time a way to run two scans of the same
 * window. Both scans and their shared context are packed into one struct, and a single ScanWindow
 * call runs `beside` and then `scan` on each window of bytes.
 */
#include "platform/file_services.h"

namespace inkpeek::platform {
namespace {

struct BothScans {
  WindowScan Scan;
  WindowScan Beside;
  void* Context;
};

void BesideThenScan(std::span<const std::uint8_t> bytes, void* inner) {
  const auto& both = *static_cast<BothScans*>(inner);
  both.Beside(bytes, both.Context);
  both.Scan(bytes, both.Context);
}

}  // namespace

bool FileServices::ScanWindowInTwo(DosHandle handle, FileOffset offset, std::size_t length,
                                   WindowScan scan, WindowScan beside, void* context) {
  BothScans both{scan, beside, context};
  return ScanWindow(handle, offset, length, BesideThenScan, &both);
}

}  // namespace inkpeek::platform
