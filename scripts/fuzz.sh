#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# while (SECONDS per target, default 20), keeping their corpora in
# build-fuzz/corpus/. Exits non-zero when a target finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/deps.sh
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DINKPEEK_FUZZ=ON -DINKPEEK_TESTS=OFF -DINKPEEK_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz
for source in fuzz/*.cpp; do
  target=$(basename "$source" .cpp)
  mkdir -p "build-fuzz/corpus/$target"
  echo "== $target for ${seconds}s"
  log="build-fuzz/$target.log"
  status=0
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    "build-fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E "^(Done |==[0-9]+==ERROR|SUMMARY)" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -40 "$log"
    exit "$status"
  fi
done
