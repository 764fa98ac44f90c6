#pragma once
// What the program knows of how it was started: the word it was given and
// the file it runs from.

#include <optional>
#include <string>

namespace inkpeek::platform {

class ProgramFile {
 public:
  virtual ~ProgramFile() = default;

  // The first word of the command line, taken whole; empty when there is none.
  virtual std::optional<std::string> CommandLineWord() const = 0;
  // The full path of the running program's file, while it leads to that very
  // file; nothing once the file has been replaced or removed. Asked at start.
  virtual std::optional<std::string> ProgramPath() const = 0;
};

}  // namespace inkpeek::platform
