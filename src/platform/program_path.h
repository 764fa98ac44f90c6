#pragma once
// Where the running program's own file is, so the settings can be saved into
// it at exit.

#include <optional>
#include <string>

namespace inkpeek::platform {

// The path that `link` (the kernel's link to the running program) names,
// provided that path leads to the very file the program runs from. Once the
// file has been replaced or removed, the kernel shows its old path with
// " (deleted)" after it: a file that happens to carry that name is another
// file, and nothing is returned.
// Without /proc (a container or chroot that lacks it) the kernel's link is
// not there: the name the program was started by stands in (see
// StartedAsPath).
std::optional<std::string> ProgramFilePath(const std::string& link = "/proc/self/exe");

// The name this process was started by, as the kernel keeps it for it,
// resolved against the directory it was started in: taken at start-up, it
// names the program's file unless that was moved meanwhile.
std::optional<std::string> StartedAsPath();

// `path` with every symbolic link in it followed, so that a file replaced
// under it replaces the file a link names and the link stays a link.
std::optional<std::string> ResolvedPath(const std::string& path);

}  // namespace inkpeek::platform
