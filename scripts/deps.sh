#!/usr/bin/env bash
# Installs what Ink-Peek needs to build and test on Debian: the compiler,
# CMake and Ninja, ncursesw, utf8proc, libvterm, GoogleTest, clang-format and the naming
# check's clang-tidy, clang-apply-replacements and PyYAML (plus Google Benchmark and
# clang for the benchmarks and fuzzers). Does nothing when all is there.
set -euo pipefail

packages=(g++ clang clang-format cmake ninja-build pkg-config libncurses-dev libutf8proc-dev libvterm-dev libgtest-dev libgmock-dev
          clang-tidy clang-tools python3-yaml
          libbenchmark-dev ncurses-term groff-base man-db dpkg-dev bsdutils)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
