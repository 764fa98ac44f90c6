#!/usr/bin/env bash
# Installs Ink-Peek under a scratch prefix and checks what lands where, then
# builds the Debian package with CPack. With --install-deb (as root, as in
# CI) the package is also installed, run once in a pseudo-terminal and removed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKPEEK_TESTS=OFF -DINKPEEK_BENCH=OFF >/dev/null
cmake --build build-package

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build-package --prefix "$prefix" >/dev/null
for file in bin/inkpeek share/man/man1/inkpeek.1 share/doc/inkpeek/GUIDE.TXT; do
  test -f "$prefix/$file" || { echo "install is missing $file" >&2; exit 1; }
done
echo "install: bin/inkpeek, the man page and the guide are in place"

(cd build-package && cpack >/dev/null)
deb=$(ls build-package/inkpeek_*.deb)
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends"
dpkg-deb --contents "$deb" | grep -E "usr/bin/inkpeek|inkpeek.1|GUIDE.TXT"

if [ "${1:-}" = "--install-deb" ]; then
  dpkg -i "$deb" >/dev/null
  # The viewer draws on /dev/tty: give it one, open the guide, quit with q.
  printf q | script -qec "inkpeek /usr/share/doc/inkpeek/GUIDE.TXT" /dev/null >/dev/null
  man -l /usr/share/man/man1/inkpeek.1 >/dev/null
  dpkg -r inkpeek >/dev/null
  echo "package: installed, ran and removed"
fi
