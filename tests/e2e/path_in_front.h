#pragma once
// Puts a directory in front of PATH for the programs started meanwhile (a fake
// spooler, say), or makes it the only one, and takes it away again.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace inkpeek::testing {

class PathInFront {
 public:
  explicit PathInFront(const std::filesystem::path& directory, bool alone = false) {
    const char* path = std::getenv("PATH");
    saved_ = path != nullptr ? path : "";
    setenv("PATH", (directory.string() + (alone ? "" : ":" + saved_)).c_str(), 1);
  }
  ~PathInFront() { setenv("PATH", saved_.c_str(), 1); }
  PathInFront(const PathInFront&) = delete;
  PathInFront& operator=(const PathInFront&) = delete;

 private:
  std::string saved_;
};

}  // namespace inkpeek::testing
