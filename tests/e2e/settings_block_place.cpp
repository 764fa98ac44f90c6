/*
 * Finds the settings block as the program finds it: the program's writable data gives a starting
 * offset, and the caller's copy of the file's bytes is searched from there for the marker.
 */
#include "settings_block_place.h"

#include "platform/posix_dos.h"
#include "platform/program_image.h"

namespace inkpeek::testing {

std::size_t SettingsBlockOffset(const std::string& path, const std::string& bytes) {
  platform::PosixDos dos(std::nullopt);
  const auto opened = dos.Open(path, platform::Access::kRead);
  if (!opened) return std::string::npos;
  const auto data = platform::WritableData(dos, opened.Value());
  dos.Close(opened.Value());
  // Searching from the data's offset skips any marker bytes earlier in the file; npos comes back
  // when the file won't open or has no such data.
  return data ? bytes.find("\xEE\xEE\xEE", data->Offset.Value()) : std::string::npos;
}

}  // namespace inkpeek::testing
