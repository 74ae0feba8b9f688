#!/usr/bin/env bash
# Configures and builds into a folder (default build/); extra arguments go to cmake.
# PIXMURA_BUILD_TARGET builds one target only. Parallel jobs: PIXMURA_JOBS, else
# CMAKE_BUILD_PARALLEL_LEVEL, else the build tool's own choice (every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PIXMURA_BUILD_DIR:-$root/build}
jobs=${PIXMURA_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-}}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja "$@" > /dev/null
cmake --build "$build" ${jobs:+-j "$jobs"} ${PIXMURA_BUILD_TARGET:+--target "$PIXMURA_BUILD_TARGET"}
