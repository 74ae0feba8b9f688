#!/usr/bin/env bash
# Installs what is needed, builds, and runs the demo: pictures of what the control
# does, written to out/demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PIXMURA_BUILD_DIR:-$root/build}
PIXMURA_BUILD_DIR=$build "$root/scripts/build.sh"
"$build/host/pixmura" demo --out "$root/out/demo" "$@"
