#!/usr/bin/env bash
# Installs what is needed, builds, and runs the demo: pictures of what the control
# does, written to out/demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PIXMURA_BUILD_DIR:-$root/build}
# The program is all the demo needs: the tests and benchmarks wait for scripts/test.sh.
PIXMURA_BUILD_DIR=$build PIXMURA_BUILD_TARGET=pixmura_program "$root/scripts/build.sh"
"$build/host/pixmura" demo --out "$root/out/demo" "$@"
