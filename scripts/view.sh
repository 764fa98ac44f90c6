#!/usr/bin/env bash
# Sets up, builds and opens the bundled sample document (or the file given).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target inkpeek
exec build/inkpeek "${1:-samples/GUIDE.TXT}"
