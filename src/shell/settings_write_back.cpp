#include "shell/settings_write_back.h"

#include "search/search_file.h"

namespace inkpeek::shell {

void WriteSettingsBack(platform::Dos& dos, platform::Allocator& memory, const std::string& path,
                       const SettingsBlock& block) {
  const auto opened = dos.open(path, platform::Access::kRead);
  if (!opened) return;
  // The block in memory, taken as a NUL-terminated text, is its own marker.
  const auto bytes = block.Bytes();
  const auto found = search::SearchFile(dos, memory, opened.value(), std::span(bytes.data(), 3));
  dos.close(opened.value());
  if (!found) return;
  dos.replaceFileBytes(path, found.offset, bytes);
}

}  // namespace inkpeek::shell
