#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${PIXMURA_BUILD_DIR:-$root/build}")  # ctest takes the report path from its build folder
"$root/scripts/build.sh" "$@"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300 \
  --output-junit "$build/test-results.xml" || status=$?
# CTest names skipped tests only; say why each skipped.
python3 "$root/scripts/skip-reasons.py" "$build/test-results.xml"
exit "$status"
