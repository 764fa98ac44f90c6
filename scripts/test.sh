#!/usr/bin/env bash
# Sets up, checks the layout and names of every source file, builds and runs
# every test. `--sanitize` builds with AddressSanitizer
# and UndefinedBehaviorSanitizer in build-sanitize/ instead of build/.
# `--tsan` builds with ThreadSanitizer in build-tsan/ and runs the tests whose
# code runs on more than one thread: the tests that end or fault the program by
# a signal on purpose run with the sanitizer's own signal handling off, so that
# the program's handlers are what is tested.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# Every source file as the project's .clang-format lays it out.
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror

build=build
options=(-DCMAKE_BUILD_TYPE=Release)
case "${1:-}" in
  --sanitize)
    build=build-sanitize
    options=(-DCMAKE_BUILD_TYPE=Debug -DINKPEEK_SANITIZE=ON -DINKPEEK_BENCH=OFF)
    ;;
  --tsan)
    build=build-tsan
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKPEEK_TSAN=ON -DINKPEEK_BENCH=OFF)
    ;;
esac
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"

# Every name as the project's .clang-tidy names it, over every unit the build
# lists (once, with the plain build).
if [ -z "${1:-}" ]; then scripts/naming.py --check "$build"; fi

if [ "${1:-}" != "--tsan" ]; then
  ctest --test-dir "$build" --output-on-failure -j2
  exit
fi
# The viewer on its own thread (every whole-program test), the index pass's
# thread beside, the windows' fault guard; of the end-to-end tests, those whose
# program runs the thread beside on a large file.
threaded='platform|document|search|hue|commands|shell'
signalled='EndingSignals|FileWindow|ChangingFile|TerminalExit|ResourceLimits'
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
ctest --test-dir "$build" --output-on-failure -j2 -L "$threaded" -E "$signalled"
TSAN_OPTIONS="$TSAN_OPTIONS:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0" \
  ctest --test-dir "$build" --output-on-failure -j2 -R "$signalled"
