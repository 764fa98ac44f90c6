#!/usr/bin/env bash
# Times the viewer's file search beside grep on a 1 GiB file of CR LF text
# lines, looking for a text that stands a little before the end, so that every
# command reads the whole file from the page cache.
#
# Usage: bench/search_vs_grep.sh [DIR] [RUNS]
#   DIR   where the file inkpeek-search-1024m.txt is generated if missing
#         (default /tmp; it needs 1 GiB)
#   RUNS  timed runs of each command (default 7); the medians are compared
# Environment: BUILD_DIR, the build holding bench/search_bench (default build).
#
# The viewer's search is the Google Benchmark program search_bench, filtered to
# BM_SearchFile with a minimum time so short that it runs one search per
# process; INKPEEK_SEARCH_FILE names the file, which the program generates
# when it is missing. Every run of every command is a process of its own timed
# from outside, so all pay their start-up alike. grep runs with -q, which stops
# at the first match as the viewer's search does. The case-insensitive grep is
# timed in the caller's locale and in the C locale, where it is faster.
#
# Goals: at least 3x faster than grep -F -i, within 1.5x of grep -F.

set -euo pipefail

dir=${1:-/tmp}
runs=${2:-7}
build=${BUILD_DIR:-build}
bench="$build/bench/search_bench"
file="$dir/inkpeek-search-1024m.txt"
planted="Quixotic Zephyr"
typed="quixotic zephyr"

if [[ ! -x "$bench" ]]; then
  echo "missing $bench: configure with -DINKPEEK_BENCH=ON and build search_bench" >&2
  exit 1
fi

viewer() {
  INKPEEK_SEARCH_FILE="$file" INKPEEK_SEARCH_MB=1024 "$bench" \
    --benchmark_filter='^BM_SearchFile' --benchmark_min_time=0.000001 >/dev/null 2>&1
}
grep_folding() { grep -F -i -q -- "$typed" "$file"; }
grep_folding_c() { LC_ALL=C grep -F -i -q -- "$typed" "$file"; }
grep_exact() { grep -F -q -- "$planted" "$file"; }

# Milliseconds of one run of a command.
time_once() {
  local start end
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# Median of RUNS timed runs, after one untimed run.
median() {
  "$@"
  local times=()
  for ((i = 0; i < runs; i++)); do times+=("$(time_once "$@")"); done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

if [[ ! -f "$file" ]]; then
  echo "generating $file ..."
  viewer
fi
cat "$file" >/dev/null  # into the page cache

echo "file: $file ($(stat -c %s "$file") bytes), $runs runs each, locale ${LC_ALL:-${LANG:-C}}"
viewer_ms=$(median viewer)
folding_ms=$(median grep_folding)
folding_c_ms=$(median grep_folding_c)
exact_ms=$(median grep_exact)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-34s %6d ms\n' "inkpeek SearchFile" "$viewer_ms"
printf '%-34s %6d ms\n' "grep -F -i" "$folding_ms"
printf '%-34s %6d ms\n' "LC_ALL=C grep -F -i" "$folding_c_ms"
printf '%-34s %6d ms\n' "grep -F (case-sensitive)" "$exact_ms"
echo "grep -F -i / inkpeek:          $(ratio "$folding_ms" "$viewer_ms")x (goal >= 3)"
echo "LC_ALL=C grep -F -i / inkpeek: $(ratio "$folding_c_ms" "$viewer_ms")x (goal >= 3)"
echo "inkpeek / grep -F:             $(ratio "$viewer_ms" "$exact_ms")x (goal <= 1.5)"
