#!/usr/bin/env bash
# The web build with Debian's emscripten, in a folder of its own (default
# build-web/): the module, the JavaScript API and the core's tests in WebAssembly.
#   web.sh build     configures and builds
#   web.sh test      builds, then runs the suite under node and the browser test
#   web.sh package   builds, then lays out the npm package in dist/web/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${PIXMURA_WEB_BUILD_DIR:-$root/build-web}")
command=${1:-build}

"$root/scripts/setup.sh"
# The browser test's driver, from npm: playwright-core, which uses Debian's chromium.
(cd "$root/tests/web" && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error; })
# PIXMURA_LINUX_PROGRAM: the Linux build's pixmura, which the browser test compares with.
emcmake cmake -S "$root" -B "$build" -G Ninja -DPIXMURA_WARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=Release \
  ${PIXMURA_LINUX_PROGRAM:+-DPIXMURA_LINUX_PROGRAM="$PIXMURA_LINUX_PROGRAM"} > /dev/null
cmake --build "$build" -j "$(nproc)"

case $command in
  build) ;;
  test)
    status=0
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300 \
      --output-junit "$build/test-results.xml" || status=$?
    # Each test program runs as one test: its skipped cases are in its own report.
    python3 "$root/tests/web/run_gtest.py" --skipped "$build/gtest-reports"
    exit "$status"
    ;;
  package) cmake --build "$build" --target pixmura_npm_package ;;
  *) echo "web.sh: build, test or package" >&2; exit 2 ;;
esac
