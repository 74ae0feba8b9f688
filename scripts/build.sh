#!/usr/bin/env bash
# Configures and builds into a folder (default build/); extra arguments go to cmake.
# PIXMURA_BUILD_TARGET builds one target only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PIXMURA_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja "$@" > /dev/null
cmake --build "$build" ${PIXMURA_BUILD_TARGET:+--target "$PIXMURA_BUILD_TARGET"}
