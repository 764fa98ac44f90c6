#include "platform/file_services.h"

namespace inkpeek::platform {
namespace {

struct BothScans {
  WindowScan scan;
  WindowScan beside;
  void* context;
};

void BesideThenScan(std::span<const std::uint8_t> bytes, void* inner) {
  const auto& both = *static_cast<BothScans*>(inner);
  both.beside(bytes, both.context);
  both.scan(bytes, both.context);
}

}  // namespace

bool FileServices::ScanWindowInTwo(DosHandle handle, FileOffset offset, std::size_t length,
                                   WindowScan scan, WindowScan beside, void* context) {
  BothScans both{scan, beside, context};
  return ScanWindow(handle, offset, length, BesideThenScan, &both);
}

}  // namespace inkpeek::platform
