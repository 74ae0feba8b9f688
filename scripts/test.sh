#!/usr/bin/env bash
# Installs what is needed, builds and runs the whole test suite. Parallel tests:
# PIXMURA_JOBS, else CTEST_PARALLEL_LEVEL, else one per core (the build follows
# scripts/build.sh's setting).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${PIXMURA_BUILD_DIR:-$root/build}")  # ctest takes the report path from its build folder
"$root/scripts/build.sh" "$@"
# The web build's tests: the suite under node, the browser test in headless
# Chromium. Their build compiles while the native tests run, which leave cores
# idle as the Windows checks finish; its output follows theirs.
web_tests=${PIXMURA_WEB_TESTS:-ON}
if [ "$web_tests" = ON ]; then
  web_build=$(realpath -m "${PIXMURA_WEB_BUILD_DIR:-$build-web}")
  mkdir -p "$web_build"
  export PIXMURA_WEB_BUILD_DIR=$web_build PIXMURA_LINUX_PROGRAM=$build/host/pixmura
  "$root/scripts/web.sh" build > "$web_build/build.log" 2>&1 &
  web_builder=$!
fi
jobs=${PIXMURA_JOBS:-${CTEST_PARALLEL_LEVEL:-$(nproc)}}
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 \
  --output-junit "$build/test-results.xml" || status=$?
# CTest names skipped tests only; say why each skipped.
python3 "$root/scripts/skip-reasons.py" "$build/test-results.xml"
if [ "$web_tests" = ON ]; then
  echo "== the web build"
  web_status=0
  wait "$web_builder" || web_status=$?
  cat "$web_build/build.log"
  if [ "$web_status" -eq 0 ]; then
    "$root/scripts/web.sh" test || status=$?
    python3 "$root/scripts/skip-reasons.py" "$web_build/test-results.xml"
  else
    status=$web_status
  fi
fi
exit "$status"
