#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite. Parallel tests:
# PIXMURA_JOBS, else CTEST_PARALLEL_LEVEL, else one per core (the build follows
# scripts/build.sh's setting).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${PIXMURA_BUILD_DIR:-$root/build}")  # ctest takes the report path from its build folder
"$root/scripts/build.sh" "$@"
jobs=${PIXMURA_JOBS:-${CTEST_PARALLEL_LEVEL:-$(nproc)}}
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 \
  --output-junit "$build/test-results.xml" || status=$?
# CTest names skipped tests only; say why each skipped.
python3 "$root/scripts/skip-reasons.py" "$build/test-results.xml"
# The web build's tests: the suite under node, the browser test in headless Chromium.
if [ "${PIXMURA_WEB_TESTS:-ON}" = ON ]; then
  web_build=$(realpath -m "${PIXMURA_WEB_BUILD_DIR:-$build-web}")
  PIXMURA_WEB_BUILD_DIR=$web_build PIXMURA_LINUX_PROGRAM=$build/host/pixmura "$root/scripts/web.sh" test ||
    status=$?
  python3 "$root/scripts/skip-reasons.py" "$web_build/test-results.xml"
fi
exit "$status"
