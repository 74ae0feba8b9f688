#!/usr/bin/env bash
# Builds every release artifact into dist/: the .deb packages (runtime
# library, development files, program) and one Windows installer per width
# (pixmura-VERSION-x86.msi, pixmura-VERSION-x64.msi), with SHA256SUMS.
# Build folders: build-package/ (PIXMURA_PACKAGE_BUILD), reused when there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
builds=${PIXMURA_PACKAGE_BUILD:-$root/build-package}
dist=${PIXMURA_DIST:-$root/dist}
"$root/scripts/setup.sh"
# The one place the version is set: the project's line in CMakeLists.txt.
version=$(sed -n 's/^project(pixmura VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

rm -rf "$dist"
mkdir -p "$dist"
"$root/scripts/make-debs.sh" "$builds/deb" "$dist"

# The Windows builds; the MSIs' registry rows come from the Linux build's
# generator, which prints them from the same table self-registration uses.
for width in x86 x64; do
  toolchain=$([ "$width" = x86 ] && echo mingw-i686 || echo mingw-x86_64)
  build=$builds/windows-$width
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$build" --parallel "${PIXMURA_JOBS:-4}" --target pixmura pixmura_program > /dev/null
  python3 "$root/packaging/msi/make_msi.py" --generator "$builds/deb/packaging/pixmura_msi_source" \
    --source "$root" --arch "$width" --version "$version" --dll "$build/library/pixmura.dll" \
    --exe "$build/host/pixmura.exe" --out "$dist/pixmura-$version-$width.msi" 2> "$build/wixl.log" ||
    { cat "$build/wixl.log"; exit 1; }
  rm -f "$dist/pixmura-$version-$width.wxs"
done

(cd "$dist" && sha256sum -- *.deb *.msi > SHA256SUMS)
echo "package: $(cd "$dist" && ls | tr '\n' ' ')in $dist"
