#pragma once
// What `inkpeek --help` and `inkpeek --version` print.

#include <string>

namespace inkpeek::shell {

std::string UsageText();
std::string VersionText();

}  // namespace inkpeek::shell
