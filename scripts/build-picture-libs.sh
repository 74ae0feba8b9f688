#!/usr/bin/env bash
# Builds zlib, libpng, libjpeg-turbo and giflib (and freetype for emscripten)
# as static libraries for a CMake toolchain, from Debian's source packages (the
# same code Debian's Linux packages are built from), and installs their headers
# and archives into one folder: PREFIX/include, PREFIX/lib.
#
#   build-picture-libs.sh TOOLCHAIN_FILE PREFIX
#
# Built once per prefix: a prefix holding the stamp of these sources is left as
# it is. Sources are fetched once into PIXMURA_SOURCE_CACHE (default
# ~/.cache/pixmura/sources). Several builds may ask for the same prefix at once:
# one builds, the others wait for it.
set -euo pipefail

toolchain=$(realpath "$1")
prefix=$(realpath -m "$2")
# Emscripten offers zlib and freetype only as downloads, which Debian's frozen
# cache does not take: for it this script builds them too. libjpeg-turbo's size
# checks cannot run a wasm program: its sizes are given.
emscripten=0
jpeg_sizes=()
if [ "$(basename "$toolchain")" = Emscripten.cmake ]; then
  emscripten=1
  jpeg_sizes=(-DSIZE_T=4 -DUNSIGNED_LONG=4)
fi
sources=(zlib libpng1.6 libjpeg-turbo giflib)
# The About box's font, for the web build.
[ "$emscripten" = 1 ] && sources+=(freetype)
cache=$(realpath -m "${PIXMURA_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pixmura/sources}")
stamp="$prefix/.built-from"

mkdir -p "$prefix" "$cache"
exec 9>"$prefix/.lock"
flock 9

# The source package versions Debian offers now, which with this script name
# what a prefix holds.
versions() {
  for s in "${sources[@]}"; do
    apt-cache showsrc "$s" 2>/dev/null | awk -v s="$s" '$1 == "Version:" {print s, $2; exit}'
  done
}

wanted=$(versions)
built_by="script $(sha256sum "$0" | cut -c1-16)"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted"$'\n'"$built_by" ] && exit 0
[ "$(echo "$wanted" | wc -l)" -eq ${#sources[@]} ] || {
  echo "build-picture-libs: no source packages known to apt; run scripts/setup.sh" >&2
  exit 1
}

# One unpacked, patched tree per source package and version.
source_tree() {
  local name=$1 version=$2
  local folder="$cache/$name-$version"
  if [ ! -d "$folder" ]; then
    local work
    work=$(mktemp -d "$cache/.fetch.XXXXXX")
    (cd "$work" && apt-get source -qq "$name=$version" >/dev/null 2>&1) || {
      echo "build-picture-libs: apt-get source $name=$version failed" >&2
      rm -rf "$work"
      exit 1
    }
    mv "$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$folder"
    rm -rf "$work"
  fi
  echo "$folder"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Built aside and moved in at the end, so a build reading the prefix meanwhile
# sees the old libraries whole.
out="$work/out"
mkdir -p "$out/include" "$out/lib"

# cmake_library NAME SOURCE TARGET [CMAKE_ARGS...]: builds one target of a CMake
# project into lib/libNAME.a.
cmake_library() {
  local name=$1 source=$2 target=$3
  shift 3
  cmake -S "$source" -B "$work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DCMAKE_INSTALL_PREFIX="$work/install" \
    -Wno-dev -Wno-deprecated "$@" >/dev/null
  cmake --build "$work/$name" --target "$target" --parallel "${PIXMURA_JOBS:-4}" >/dev/null
  # The archive's name differs between toolchains (libzlibstatic.a, libz.a, ...).
  cp "$(find "$work/$name" -maxdepth 1 -name '*.a' | head -n 1)" "$out/lib/lib$name.a"
}

# own_project NAME SOURCE FILES...: a library whose own build does not fit the
# toolchain, from the listed files of SOURCE in a CMake project of our own.
own_project() {
  local name=$1 tree=$2
  shift 2
  mkdir -p "$work/$name-project"
  cat >"$work/$name-project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project($name C)
set(files $*)
list(TRANSFORM files PREPEND "$tree/")
add_library($name STATIC \${files})
include_directories("$out/include")
EOF
  cmake_library "$name" "$work/$name-project" "$name"
}

while read -r name version; do
  tree=$(source_tree "$name" "$version")
  case $name in
    zlib)
      if [ "$emscripten" = 1 ]; then
        # zlib's own CMake project adds a Windows resource for any toolchain but
        # MinGW's: for emscripten its sources go into a project of our own, with
        # zconf.h as zlib's configure writes it for a POSIX system.
        sed -E 's/^#ifdef (HAVE_UNISTD_H|HAVE_STDARG_H) .*/#if 1/' "$tree/zconf.h.in" >"$out/include/zconf.h"
        own_project z "$tree" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c \
          gzwrite.c inflate.c infback.c inftrees.c inffast.c trees.c uncompr.c zutil.c
        cp "$tree/zlib.h" "$out/include/"
      else
        cmake_library z "$tree" zlibstatic
        cp "$tree/zlib.h" "$work/z/zconf.h" "$out/include/"
      fi
      ;;
    libpng1.6)
      cmake_library png "$tree" png_static -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        -DZLIB_INCLUDE_DIR="$out/include" -DZLIB_LIBRARY="$out/lib/libz.a"
      cp "$tree/png.h" "$tree/pngconf.h" "$work/png/pnglibconf.h" "$out/include/"
      ;;
    libjpeg-turbo)
      # Without SIMD: the C code paths are the reference the SIMD ones match.
      cmake_library jpeg "$tree" jpeg-static -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF \
        -DWITH_SIMD=OFF -DWITH_JPEG8=OFF "${jpeg_sizes[@]}"
      cp "$tree/jpeglib.h" "$tree/jmorecfg.h" "$tree/jerror.h" "$work/jpeg/jconfig.h" \
        "$out/include/"
      ;;
    giflib)
      # giflib has only a Makefile for the host: the library's files, in a project of our own.
      own_project gif "$tree" dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_hash.c \
        openbsd-reallocarray.c quantize.c
      cp "$tree/gif_lib.h" "$out/include/"
      ;;
    freetype)
      cmake_library freetype "$tree" freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DZLIB_INCLUDE_DIR="$out/include" -DZLIB_LIBRARY="$out/lib/libz.a"
      mkdir -p "$out/include/freetype2"
      cp -r "$tree/include/ft2build.h" "$tree/include/freetype" "$out/include/freetype2/"
      # The build's own options header (zlib required) replaces the source's.
      cp "$work/freetype/include/freetype/config/ftoption.h" "$out/include/freetype2/freetype/config/"
      ;;
  esac
done <<<"$wanted"

rm -rf "$prefix/include" "$prefix/lib"
mv "$out/include" "$out/lib" "$prefix/"
printf '%s\n%s\n' "$wanted" "$built_by" >"$stamp"
