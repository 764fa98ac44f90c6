#include "shell/settings_write_back.h"

#include "platform/program_image.h"
#include "search/search_file.h"

namespace inkpeek::shell {

void WriteSettingsBack(platform::Dos& dos, platform::Allocator& memory, const std::string& path,
                       const SettingsBlock& block) {
  const auto opened = dos.open(path, platform::Access::kRead);
  if (!opened) return;
  // The block in memory, taken as a NUL-terminated text, is its own marker. It
  // is looked for in the program's data only: machine code may hold the three
  // bytes anywhere by chance, and the first of them would be overwritten. A
  // file that is no program, or whose data does not hold the block where the
  // marker is (another file put in the program's place), is left as it is.
  const auto bytes = block.Bytes();
  const auto data = platform::WritableData(dos, opened.value());
  const bool atData = data && dos.seek(opened.value(), platform::SeekFrom::kStart,
                                       static_cast<std::int64_t>(data->offset))
                                  .ok();
  const auto found =
      atData ? search::SearchFile(dos, memory, opened.value(), std::span(bytes.data(), 3))
             : search::SearchResult{};
  dos.close(opened.value());
  if (!found || !data->Holds(data->offset + found.offset, bytes.size())) return;
  dos.replaceFileBytes(path, data->offset + found.offset, bytes);
}

}  // namespace inkpeek::shell
