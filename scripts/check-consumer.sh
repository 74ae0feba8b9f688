#!/usr/bin/env bash
# Installs the built library into a scratch prefix and builds a project outside
# the tree against it, once with find_package and once with pkg-config; then
# builds and runs the C++ example against it.
set -euo pipefail
build=${1:?usage: check-consumer.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" > /dev/null
cmake -S "$root/tests/consumer" -B "$scratch/cmake-build" -DCMAKE_PREFIX_PATH="$scratch/prefix" > /dev/null
cmake --build "$scratch/cmake-build" > /dev/null
"$scratch/cmake-build/consumer"

libdir=$(dirname "$(find "$scratch/prefix" -name pixmura.pc | head -n1)")
export PKG_CONFIG_PATH="$libdir"
# shellcheck disable=SC2046
g++ -o "$scratch/consumer-pc" "$root/tests/consumer/main.cpp" $(pkg-config --cflags --libs pixmura) \
  -Wl,-rpath,"$(pkg-config --variable=libdir pixmura)"
"$scratch/consumer-pc"

# The installed program runs with the installed library, from any folder.
(cd "$scratch" && PIXMURA_REGISTRY="$scratch/registry" "$scratch/prefix/bin/pixmura" convert \
  "$scratch/prefix/share/pixmura/examples/ship.bmp" ship.bmp --quiet > /dev/null)
"$scratch/prefix/bin/pixmura" --version
echo "consumer: find_package and pkg-config builds work"

# The C++ example draws a scene on a form of its own and saves it.
cmake -S "$root/examples/cpp" -B "$scratch/example-build" -DCMAKE_PREFIX_PATH="$scratch/prefix" > /dev/null
cmake --build "$scratch/example-build" > /dev/null
"$scratch/example-build/draw_scene" "$root/examples" "$scratch/scene.bmp" > /dev/null
test -s "$scratch/scene.bmp"
echo "consumer: examples/cpp builds and draws its scene"
