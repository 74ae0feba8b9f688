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
exit "$status"
