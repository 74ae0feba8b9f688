#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the host program need,
# and the MinGW-w64 cross compilers with a Wine that runs 32- and 64-bit
# programs for the two Windows builds.
# Safe to run again: it does nothing when everything is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpng-dev libjpeg62-turbo-dev libgif-dev
  liblua5.4-dev libcli11-dev libsdl2-dev
  libfreetype-dev fonts-dejavu-core
  g++-mingw-w64-i686 mingw-w64-tools libwine-dev wine wine32:i386
  g++-mingw-w64-x86-64-posix wine64
  xvfb xauth imagemagick tmux python3
  libpixman-1-dev
  abigail-tools
  clang libclang-rt-14-dev
)
# Packaging: the Windows installers (wixl, msibuild), the .debs (CPack's
# dependency list, lintian) and their man page check.
packages+=(
  wixl msitools dpkg-dev lintian man-db
)

# The Windows builds' picture libraries are built from Debian's source packages
# (scripts/build-picture-libs.sh): dpkg-source unpacks them, and apt needs the
# line that names the sources, signed as the binary packages are.
packages+=(dpkg-dev)
source_list=/etc/apt/sources.list.d/pixmura-sources.sources
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")" \
    "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    $sudo tee "$source_list" >/dev/null
  $sudo apt-get update -qq
fi

# The web build: Debian's emscripten, node for its tests, chromium for the
# browser test (its npm packages are installed by scripts/web.sh).
packages+=(emscripten nodejs chromium)
# A Node.js of another source may bring its own npm, which Debian's would clash with.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "setup: installing ${missing[*]}"
# wine32 is the i386 package: apt sees it only once that architecture is added.
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
