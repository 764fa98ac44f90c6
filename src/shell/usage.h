#pragma once
// What `inkpeek --help` and `inkpeek --version` print.

#include <string>

namespace inkpeek::shell {

std::string UsageText();
std::string VersionText();
// One line for standard error when no file was named.
std::string UsageLine();

}  // namespace inkpeek::shell
