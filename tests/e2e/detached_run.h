#pragma once
// A program run without a terminal: in a session of its own with no
// controlling terminal, standard input from /dev/null, and standard output
// and error caught together.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace inkpeek::testing {

struct DetachedRun {
  std::optional<int> Status;  // as waitpid gives it; none when the program had to be killed
  std::string Output;         // standard output and error
};

// Runs `argv` (argv[0] an absolute path) to its end, killing it after `timeout`.
DetachedRun RunDetached(const std::vector<std::string>& argv,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace inkpeek::testing
