/*
 * Creates a per-test scratch directory under INKPEEK_TEST_TMP, or under the system temporary
 * directory when that variable is unset. It also writes and reads fixture bytes in binary mode and
 * builds numbered CR LF text. mkdtemp makes each directory unique, and the destructor removes it
 * with everything in it.
 */
#include "support/fixture_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace inkpeek::testing {

TempDir::TempDir() {
  const char* base = std::getenv("INKPEEK_TEST_TMP");
  std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(root);
  std::string pattern = (root / "inkpeek-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX inside the buffer itself, so afterwards pattern holds the
  // name of the directory it created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner permissions are added first so remove_all can enter entries a test made unreadable. Both
  // calls report into ignored, so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
  const auto file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string NumberedLines(int count, std::string_view prefix) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += prefix;
    text += std::to_string(i);
    text += "\r\n";
  }
  return text;
}

}  // namespace inkpeek::testing
