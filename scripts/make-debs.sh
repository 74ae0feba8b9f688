#!/usr/bin/env bash
# Builds the .deb packages: a Release build for the prefix /usr in BUILD
# (reused when it is there), then CPack; the packages land in OUT.
#   make-debs.sh BUILD OUT
set -euo pipefail
build=${1:?usage: make-debs.sh BUILD OUT}
out=${2:?usage: make-debs.sh BUILD OUT}
root=$(cd "$(dirname "$0")/.." && pwd)
# Installed in /usr the program finds its library without a search path.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_RPATH=ON -DPIXMURA_BUILD_TESTS=OFF -DPIXMURA_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" --parallel "${PIXMURA_JOBS:-4}" > /dev/null
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" > "$build/cpack.log" 2>&1) || { cat "$build/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"
