#pragma once
// Fixture files made by a test, in a fresh directory removed afterwards.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace inkpeek::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes `bytes` to a file named `name` in this directory and returns its path.
  std::string Write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The whole contents of the file at `path`; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// `count` lines "Line 1" ... joined with CR LF, each ending in CR LF.
std::string NumberedLines(int count, std::string_view prefix = "Line ");

}  // namespace inkpeek::testing
