#!/usr/bin/env bash
# Sets up, builds and runs every test. `--sanitize` builds with AddressSanitizer
# and UndefinedBehaviorSanitizer in build-sanitize/ instead of build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=build
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DINKPEEK_SANITIZE=ON -DINKPEEK_BENCH=OFF)
fi
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j2
