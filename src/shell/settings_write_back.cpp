#include "shell/settings_write_back.h"

#include "platform/program_image.h"
#include "search/search_file.h"

namespace inkpeek::shell {

void WriteSettingsBack(platform::FileServices& files, platform::Allocator& memory,
                       const std::string& path, const SettingsBlock& block) {
  const auto opened = files.Open(path, platform::Access::kRead);
  if (!opened) return;
  // The block in memory, taken as a NUL-terminated text, is its own marker. It
  // is looked for in the program's data only: machine code may hold the three
  // bytes anywhere by chance, and the first of them would be overwritten. A
  // file that is no program, or whose data does not hold the block where the
  // marker is (another file put in the program's place), is left as it is.
  const auto bytes = block.Bytes();
  const auto data = platform::WritableData(files, opened.Value());
  const bool atData = data && files
                                  .Seek(opened.Value(), platform::SeekFrom::kStart,
                                        static_cast<std::int64_t>(data->Offset))
                                  .Ok();
  const auto found =
      atData ? search::SearchFile({files, opened.Value()}, memory, std::span(bytes.data(), 3))
             : search::SearchResult{};
  files.Close(opened.Value());
  if (!found || !data->Holds(data->Offset + found.Offset, bytes.size())) return;
  files.ReplaceFileBytes(path, data->Offset + found.Offset, bytes);
}

}  // namespace inkpeek::shell
