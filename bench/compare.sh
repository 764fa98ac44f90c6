#!/usr/bin/env bash
# Ink-Peek beside the tools a user would otherwise reach for, on one 1 GiB
# file of CR LF text lines read from the page cache, and on the same text
# with LF ends. In one run it times, each several times, and reports medians,
# and ratios of the medians and of the fastest runs:
#   - the viewer opening the file, drawing its first page and quitting, beside
#     `wc -l` on the same file (goal: at most 0.75x), for CR LF and for LF-only
#     text, and beside `less +G` going to its end; the same text as UTF-8 of
#     the same size beside it (goal: as fast); and on 1 GiB files of long
#     CR LF lines, about 4 KiB and about 100 KiB each (goal: at most 1x `wc -l`);
#   - building the page index alone, beside `wc -l`;
#   - F: from the Enter that ends the find prompt until the hit, a little
#     before the end, is on the terminal, beside `grep -F -m1 -b` finding the
#     same text (goal: at most 0.75x); and the search alone beside
#     `grep -F -i`;
#   - the viewer's peak resident memory on the file (goal: at most 64 MiB),
#     and on 1 GiB of lone CRs, a page every 23 bytes (goal: 128 MiB);
#   - Alt-P, from the key until the viewer has ended after it (Q is typed at
#     once and taken when the printing is done), into a spooler that reads
#     as fast as it can (`cat >/dev/null` as `lp`), beside `cat` sending the
#     file into the same spooler (goal: at most 2x);
#   - once, with the file dropped from the page cache first: the viewer's
#     open beside `cat` reading it from the disk;
#   - the bytes the viewer sends the terminal for one Down and for one PgDn,
#     beside those of a whole first page; and the same at 200 columns, on
#     lines wider than the screen, beside the bytes of the characters they
#     show (goal: at most a small constant more a row);
#   - then, from document_bench, what drawing a page and a one-line move cost
#     near the top and near the end of the file, and of a sparse 10 GiB file,
#     and a page of a document as UTF-8 beside the same page as code-page-437
#     bytes (goal: at most 1.5x).
#
# Usage: bench/compare.sh [DIR] [RUNS]
#   DIR   where the file inkpeek-bench-1024m.txt is generated if missing
#         (default /tmp; it needs 6 GiB: the file, its LF-only and UTF-8
#         copies, the lone CRs, the two files of long lines, and room for the
#         sparse file's text)
#   RUNS  timed runs of each command (default 7), after one untimed run
# Environment: BUILD_DIR, a Release build holding inkpeek, bench/search_bench
# and bench/document_bench (default build).
#
# Every run is a process of its own, started and reaped by the same timer, so
# all pay their start-up alike; the commands take turns, so that a change in
# the machine's load falls on all of them. The viewer and less run in a
# pseudo-terminal of 80x25 with TERM=xterm-256color and LC_ALL=C.UTF-8; `q` is
# typed the moment the screen shows what was asked for (the viewer's command
# bar, less's "(END)"), and the time runs until the program has ended. (A key
# typed before the first page is drawn would be taken while the index is built,
# and a viewer with a key already waiting does not paint: the page would never
# reach the terminal.) Building the index and finding are the Google Benchmark
# programs document_bench (BM_BuildPageIndex) and search_bench (BM_SearchFile),
# each running one iteration per process. grep -F -i runs with -q, which stops
# at the first match as the viewer's find does, in C.UTF-8 and in the C locale;
# grep -F -m1 -b stops there too and prints the hit's offset, as the viewer
# shows the hit.
#
# Needs python3 (its pty module drives the terminal sessions), less and grep.

set -euo pipefail

dir=${1:-/tmp}
runs=${2:-7}
build=${BUILD_DIR:-build}
file="$dir/inkpeek-bench-1024m.txt"
viewer="$build/inkpeek"
search_bench="$build/bench/search_bench"
document_bench="$build/bench/document_bench"

for program in "$viewer" "$search_bench" "$document_bench"; do
  if [[ ! -x "$program" ]]; then
    echo "missing $program: build a Release build with the benchmarks (BUILD_DIR=$build)" >&2
    exit 1
  fi
done
for tool in python3 less grep wc; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

if [[ ! -f "$file" ]]; then
  echo "generating $file ..."
  INKPEEK_BENCH_FILE="$file" INKPEEK_BENCH_MB=1024 "$search_bench" \
    --benchmark_filter='^BM_SearchFile' --benchmark_min_time=0.000001 >/dev/null 2>&1
fi
lf_file="$dir/inkpeek-bench-1024m-lf.txt"
[[ -f "$lf_file" ]] || tr -d '\r' <"$file" >"$lf_file"
# The same text as UTF-8 of the same size: "th" becomes "é", two bytes for two.
utf8_file="$dir/inkpeek-bench-1024m-utf8.txt"
# sed writes in small pieces, whose page cache costs about twice as much to
# map as that of a file written whole: the copy is written whole, as the others.
if [[ ! -f "$utf8_file" ]]; then
  LC_ALL=C sed 's/th/\xc3\xa9/g' "$file" >"$utf8_file.partial"
  cp "$utf8_file.partial" "$utf8_file" && rm "$utf8_file.partial"
fi
cr_file="$dir/inkpeek-bench-1024m-cr.txt"
[[ -f "$cr_file" ]] || head -c 1073741824 /dev/zero | tr '\0' '\r' >"$cr_file"
# Lines of lengths spread around `mean` bytes, with CR LF ends, to 1 GiB.
long_lines() {
  python3 - "$1" "$2" <<'PYTHON'
import random, sys
path, mean = sys.argv[1], int(sys.argv[2])
random.seed(mean)
lines = [bytes([97 + i % 26]) * random.randint(mean * 9 // 10, mean * 11 // 10) + b"\r\n"
         for i in range(64)]
chunk = b"".join(lines)
with open(path, "wb") as out:
    written = 0
    while written < 1 << 30:
        out.write(chunk)
        written += len(chunk)
PYTHON
}
long4k_file="$dir/inkpeek-bench-1024m-4k-lines.txt"
[[ -f "$long4k_file" ]] || long_lines "$long4k_file" 4096
long100k_file="$dir/inkpeek-bench-1024m-100k-lines.txt"
[[ -f "$long100k_file" ]] || long_lines "$long100k_file" 102400
cat "$file" "$lf_file" "$utf8_file" "$cr_file" "$long4k_file" "$long100k_file" >/dev/null  # into the page cache
head_file="$dir/inkpeek-bench-head.txt"
head -n 1000 "$file" >"$head_file"

echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)," \
  "$(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), Linux $(uname -r)"
echo "tools:   $(wc --version | head -1); $(grep --version | head -1); $(less --version | head -1)"
echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the start"
lines=$(wc -l <"$file")  # every line ends in CR LF
echo "file:    $file, $(stat -c %s "$file") bytes, $lines lines; $runs runs each"
echo

export INKPEEK_BENCH_FILE="$file"
python3 - "$file" "$head_file" "$runs" "$lines" "$viewer" "$search_bench" "$document_bench" \
  "$lf_file" "$cr_file" "$long4k_file" "$long100k_file" "$utf8_file" <<'PYTHON'
import os, pty, select, statistics, struct, sys, tempfile, time, fcntl, termios

file, head_file, runs, lines = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
(viewer, search_bench, document_bench, lf_file, cr_file, long4k_file, long100k_file,
 utf8_file) = sys.argv[5:]
TYPED, PLANTED = "quixotic zephyr", "Quixotic Zephyr"
COMMAND_BAR = b"?=Help"
DOWN, PAGE_DOWN = b"\x1bOB", b"\x1b[6~"  # what a terminal in keypad mode sends

def terminal_environment():
    env = {k: v for k, v in os.environ.items()
           if k not in ("TERM", "LANG", "LINES", "COLUMNS") and not k.startswith(("LC_", "LESS"))}
    env.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    return env

# A spooler that takes what it is sent as fast as it can.
spooler_dir = tempfile.mkdtemp()
spooler = os.path.join(spooler_dir, "lp")
with open(spooler, "w") as script:
    script.write("#!/bin/sh\nexec cat >/dev/null\n")
os.chmod(spooler, 0o755)

class Session:
    """A program in a pseudo-terminal of 25 rows (80 columns unless told); counts what it
    sends the terminal."""
    def __init__(self, argv, columns=80):
        self.argv = argv
        self.start = time.perf_counter()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, columns, 0, 0))
            env = terminal_environment()
            env["PATH"] = spooler_dir + os.pathsep + env.get("PATH", "")
            os.execvpe(argv[0], argv, env)
        self.output = b""

    def read(self, timeout):
        """What arrives within `timeout` seconds: bytes, b"" when nothing came, None once the
        program has closed the terminal."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 1 << 16)
        except OSError:
            return None
        self.output += data
        return data or None

    def wait_for(self, text, timeout=120, since=0):
        end = time.monotonic() + timeout
        while text not in self.output[since:]:
            if time.monotonic() > end or self.read(1) is None:
                raise SystemExit(f"{self.argv[0]}: never showed {text!r}")

    def quiet(self, seconds=0.5):
        """Reads until nothing has come for `seconds`; how many bytes came."""
        before = len(self.output)
        while self.read(seconds):
            pass
        return len(self.output) - before

    def finish(self, key=b"q", timeout=60):
        """Types `key` and waits for the program to end: seconds since it started, and its
        peak memory in KiB."""
        os.write(self.fd, key)
        end = time.monotonic() + timeout
        while self.read(1) is not None:
            if time.monotonic() > end:
                os.kill(self.pid, 9)
        _, _, usage = os.wait4(self.pid, 0)
        seconds = time.perf_counter() - self.start
        os.close(self.fd)
        return seconds, usage.ru_maxrss

def plain(argv, env=None):
    def run():
        start = time.perf_counter()
        with open(os.devnull, "wb") as null:
            pid = os.fork()
            if pid == 0:
                os.dup2(null.fileno(), 1)
                os.dup2(null.fileno(), 2)
                os.execvpe(argv[0], argv, env or os.environ)
        _, _, usage = os.wait4(pid, 0)
        return time.perf_counter() - start, usage.ru_maxrss
    return run

def in_terminal(argv, shown):
    def run():
        session = Session(argv)
        session.wait_for(shown)
        return session.finish()
    return run

def find_in_terminal(path):
    """F with the typed text: seconds from the Enter that ends the prompt until the hit's line
    is on the terminal (the hit is planted in another case than typed, so the prompt's echo
    never counts), and the peak memory of the whole run."""
    def run():
        session = Session([viewer, path])
        session.wait_for(COMMAND_BAR)
        session.quiet(0.2)
        os.write(session.fd, b"f")
        session.wait_for(b"Text to Find")
        typed = len(session.output)
        os.write(session.fd, TYPED.encode())
        session.wait_for(TYPED[-4:].encode(), since=typed)
        session.quiet(0.2)
        since = len(session.output)
        enter = time.perf_counter()
        os.write(session.fd, b"\r")
        session.wait_for(PLANTED.encode(), since=since)
        seconds = time.perf_counter() - enter
        _, peak = session.finish()
        return seconds, peak
    return run

def print_in_terminal(path):
    """Alt-P and then Q typed at once: seconds from the keys until the viewer has ended, which
    it does as soon as the printing is done (the quit costs next to nothing)."""
    def run():
        session = Session([viewer, path])
        session.wait_for(COMMAND_BAR)
        session.quiet(0.2)
        start = time.perf_counter()
        os.write(session.fd, b"\x1bp")
        _, peak = session.finish(b"q", timeout=600)
        return time.perf_counter() - start, peak
    return run

def evict(path):
    descriptor = os.open(path, os.O_RDONLY)
    os.posix_fadvise(descriptor, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(descriptor)

def benchmark(program, name):
    return plain([program, f"--benchmark_filter=^{name}$", "--benchmark_min_time=0.000001"])

c_locale = dict(os.environ, LC_ALL="C")
utf8_locale = dict(os.environ, LC_ALL="C.UTF-8")
commands = {
    "wc -l": plain(["wc", "-l", file]),
    "inkpeek: open, first page, quit": in_terminal([viewer, file], COMMAND_BAR),
    "wc -l (LF only)": plain(["wc", "-l", lf_file]),
    "inkpeek: open, first page, quit (LF only)": in_terminal([viewer, lf_file], COMMAND_BAR),
    "wc -l (4 KiB lines)": plain(["wc", "-l", long4k_file]),
    "inkpeek: open, first page, quit (4 KiB lines)": in_terminal([viewer, long4k_file],
                                                                 COMMAND_BAR),
    "wc -l (100 KiB lines)": plain(["wc", "-l", long100k_file]),
    "inkpeek: open, first page, quit (100 KiB lines)": in_terminal([viewer, long100k_file],
                                                                   COMMAND_BAR),
    "inkpeek: open, first page, quit (UTF-8)": in_terminal([viewer, utf8_file], COMMAND_BAR),
    "less +G: to the end, quit": in_terminal(["less", "+G", file], b"(END)"),
    "inkpeek: page index alone": benchmark(document_bench, "BM_BuildPageIndex/real_time"),
    "inkpeek: F, Enter to the hit on screen": find_in_terminal(file),
    "grep -F -m1 -b": plain(["grep", "-F", "-m1", "-b", "--", PLANTED, file], utf8_locale),
    "inkpeek: F, Enter to the hit on screen (LF only)": find_in_terminal(lf_file),
    "grep -F -m1 -b (LF only)": plain(["grep", "-F", "-m1", "-b", "--", PLANTED, lf_file],
                                      utf8_locale),
    "inkpeek: find alone (SearchFile)": benchmark(search_bench, "BM_SearchFile/real_time"),
    "grep -F -i (C.UTF-8)": plain(["grep", "-F", "-i", "-q", "--", TYPED, file], utf8_locale),
    "grep -F -i (C)": plain(["grep", "-F", "-i", "-q", "--", TYPED, file], c_locale),
    "inkpeek: Alt-P, the key to the bars again": print_in_terminal(file),
    "cat into the same spooler": plain(["sh", "-c", f"cat -- '{file}' | '{spooler}' -s"]),
}

# One untimed round, then the timed rounds, the commands taking turns.
times = {name: [] for name in commands}
memory = {name: [] for name in commands}
for round_ in range(runs + 1):
    for name, run in commands.items():
        seconds, peak = run()
        if round_ > 0:
            times[name].append(seconds * 1000)
            memory[name].append(peak)

median = {name: statistics.median(values) for name, values in times.items()}
print("| command | median ms | fastest | slowest |")
print("|---|---:|---:|---:|")
for name, values in times.items():
    print(f"| {name} | {median[name]:.0f} | {min(values):.0f} | {max(values):.0f} |")
print()

fastest = {name: min(values) for name, values in times.items()}

def ratio(a, b, digits=2):
    """a / b, of the medians and of the fastest runs."""
    return f"{median[a] / median[b]:.{digits}f}x", f"{fastest[a] / fastest[b]:.{digits}f}x"

viewer_kib = max(max(memory[name]) for name in memory if name.startswith("inkpeek:")
                 and "alone" not in name)
pages = (lines + 22) // 23
index_mib = pages * 2.25 / (1 << 20)  # groups of 32 pages: one offset whole, 31 distances of 2 bytes
_, cr_kib = in_terminal([viewer, cr_file], COMMAND_BAR)()
evict(file)
cold_viewer, _ = in_terminal([viewer, file], COMMAND_BAR)()
evict(file)
cold_cat, _ = plain(["cat", file])()
plain(["cat", file])()  # back into the page cache

def bytes_for(key, presses=10):
    """The bytes the viewer sends the terminal for each of `presses` presses of `key` on the
    1 GiB file, from its top; and the first screen of a file holding its first lines, which
    paints the same first page whole, set-up included, with no progress message."""
    head = Session([viewer, head_file])
    head.wait_for(COMMAND_BAR)
    head.quiet()
    full = len(head.output)
    head.finish()
    session = Session([viewer, file])
    session.wait_for(COMMAND_BAR)
    session.quiet()
    counts = []
    for _ in range(presses):
        os.write(session.fd, key)
        counts.append(session.quiet(0.3))
    session.finish()
    return full, counts

full_repaint, downs = bytes_for(DOWN)
_, page_downs = bytes_for(PAGE_DOWN)
row_bytes = statistics.mean(page_downs) / 24  # a repaint: 23 text rows and the title's numbers

WIDE, WIDE_TEXT = 200, 199  # a wide terminal's columns; the characters a text row shows
def wide_bytes_beyond_text(key, rows, presses=10):
    """At 200 columns, on a file of lines wider than the screen, all unlike each other: what
    each press of `key` sends the terminal beyond the characters of the `rows` text rows it
    brings, a row."""
    wide_file = os.path.join(spooler_dir, "wide.txt")
    with open(wide_file, "w") as out:
        for n in range(1, 1001):
            out.write("".join(chr(33 + (n * 7 + i) % 94) for i in range(300)) + "\r\n")
    session = Session([viewer, wide_file], WIDE)
    session.wait_for(COMMAND_BAR)
    session.quiet()
    counts = []
    for _ in range(presses):
        os.write(session.fd, key)
        counts.append((session.quiet(0.3) - rows * WIDE_TEXT) / rows)
    session.finish()
    return statistics.mean(counts)

wide_page = wide_bytes_beyond_text(PAGE_DOWN, 23)
wide_down = wide_bytes_beyond_text(DOWN, 1)

VIEWER, LESS, INDEX, FIND = ("inkpeek: open, first page, quit", "less +G: to the end, quit",
                              "inkpeek: page index alone", "inkpeek: find alone (SearchFile)")
F_KEY = "inkpeek: F, Enter to the hit on screen"
ratios = [
    ("open, first page, quit / wc -l", *ratio(VIEWER, "wc -l"), "<= 0.75x"),
    ("the same, LF only", *ratio(VIEWER + " (LF only)", "wc -l (LF only)"), "<= 0.75x"),
    ("the same, lines of about 4 KiB",
     *ratio(VIEWER + " (4 KiB lines)", "wc -l (4 KiB lines)"), "<= 1x"),
    ("the same, lines of about 100 KiB",
     *ratio(VIEWER + " (100 KiB lines)", "wc -l (100 KiB lines)"), "<= 1x"),
    ("open, first page, quit: UTF-8 / code page 437 of the same size", *ratio(VIEWER + " (UTF-8)",
                                                                        VIEWER), "<= 1x"),
    ("F, Enter to the hit on screen / grep -F -m1 -b", *ratio(F_KEY, "grep -F -m1 -b"),
     "<= 0.75x"),
    ("the same, LF only", *ratio(F_KEY + " (LF only)", "grep -F -m1 -b (LF only)"), "<= 0.75x"),
    ("page index alone / wc -l", *ratio(INDEX, "wc -l"), ""),
    ("less +G / wc -l", *ratio(LESS, "wc -l", 1), "(about 20x)"),
    ("less +G / inkpeek open, first page, quit", *ratio(LESS, VIEWER, 1), ""),
    ("grep -F -i (C.UTF-8) / inkpeek find alone", *ratio("grep -F -i (C.UTF-8)", FIND), ">= 3x"),
    ("grep -F -i (C) / inkpeek find alone", *ratio("grep -F -i (C)", FIND), ">= 3x"),
    ("Alt-P / cat into the same spooler",
     *ratio("inkpeek: Alt-P, the key to the bars again", "cat into the same spooler"), "<= 2x"),
]
print("| ratio | of medians | of fastest runs | goal |")
print("|---|---:|---:|---|")
for line in ratios:
    print("| " + " | ".join(line) + " |")
print()

others = [
    ("inkpeek peak resident memory (largest of the runs)", f"{viewer_kib / 1024:.1f} MiB",
     f"<= 64 MiB, the index ({index_mib:.1f} MiB for {pages} pages) included"),
    ("the same, on 1 GiB of lone CRs (46,684,427 pages)", f"{cr_kib / 1024:.1f} MiB",
     "<= 128 MiB"),
    ("not in the page cache: inkpeek open, first page, quit", f"{cold_viewer * 1000:.0f} ms",
     f"about cat's read from the disk ({cold_cat * 1000:.0f} ms)"),
    ("bytes to the terminal: the first page painted whole", f"{full_repaint}", "(set-up included)"),
    ("bytes to the terminal: one PgDn (mean of 10)", f"{statistics.mean(page_downs):.0f}",
     f"<= a full repaint ({full_repaint})"),
    ("bytes to the terminal: one Down (mean of 10)", f"{statistics.mean(downs):.0f}",
     f"about a scroll and one row (a PgDn's bytes / 24 = {row_bytes:.0f})"),
    (f"at {WIDE} columns, one PgDn: bytes a row beyond its {WIDE_TEXT} characters (mean of 10)",
     f"{wide_page:.1f}", "<= 16"),
    (f"at {WIDE} columns, one Down: bytes beyond the new row's {WIDE_TEXT} characters"
     " (mean of 10)", f"{wide_down:.1f}",
     "<= 100: the scroll, the title's number and the colours, as at 80 columns"),
]
print("| measure | result | goal |")
print("|---|---:|---|")
for measure in others:
    print("| " + " | ".join(measure) + " |")
PYTHON

# Drawing a page and one-line moves, in a whole viewer on the stand-in
# adapter: near the top and near the end of the 1 GiB file, and of a sparse
# file of 10 GiB (whose hole, read as NULs, fills the page cache while its
# index is built; removing the file frees that again).
sparse="$dir/inkpeek-bench-sparse-10g.txt"
echo
INKPEEK_BENCH_SPARSE_FILE="$sparse" INKPEEK_BENCH_SPARSE_GIB=10 "$document_bench" \
  --benchmark_filter='BM_(DrawPage|DrawDocumentPage|LineMoves)' 2>/dev/null |
  awk '/^BM_/ { sub(/.*=/, "", $7); printf "| %s | %s %s | %s %s | %s |\n", $1, $2, $3, $4, $5, $7 }
       /^Benchmark/ { print "| benchmark | time | CPU | file bytes read per key |"; print "|---|---:|---:|---|" }'
rm -f "$sparse" "$head_file"
echo
echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the end"
