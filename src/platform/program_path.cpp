/*
 * Finds the running program's file through the kernel's link, and accepts the path it names only
 * when its device and inode match the running file. When /proc is absent, it falls back to the
 * start-up name from the auxiliary vector.
 */
#include "platform/program_path.h"

#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace inkpeek::platform {
namespace {

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool ProcMounted() {
  return ::access("/proc/self", F_OK) == 0;
}

}  // namespace

std::optional<std::string> StartedAsPath() {
  const auto* name = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (name == nullptr || *name == '\0') return std::nullopt;
  return ResolvedPath(name);
}

std::optional<std::string> ProgramFilePath(const std::string& link) {
  struct stat running {};
  // If /proc exists but the link cannot be followed, no other name is guessed.
  if (::stat(link.c_str(), &running) != 0) {
    return ProcMounted() ? std::nullopt : StartedAsPath();
  }
  char target[PATH_MAX];
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
  // readlink adds no terminator and truncates without telling, so a result that fills the buffer
  // is refused.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return std::nullopt;
  std::string path(target, static_cast<std::size_t>(length));
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0 || !SameFile(named, running)) return std::nullopt;
  return path;
}

std::optional<std::string> ResolvedPath(const std::string& path) {
  // Given null, realpath allocates the result, which std::free must release.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

}  // namespace inkpeek::platform
