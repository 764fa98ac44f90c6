#!/usr/bin/env bash
# Sets up, builds and opens the bundled sample document (or the file given,
# named as from the folder the script was run in).
set -euo pipefail
file="${1:-}"
if [[ -n "$file" && "$file" != /* && "$file" != - ]]; then file="$PWD/$file"; fi
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target inkpeek
exec build/inkpeek "${file:-samples/GUIDE.TXT}"
