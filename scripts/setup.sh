#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the host program need.
# Safe to run again: it does nothing when everything is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpng-dev libjpeg62-turbo-dev libgif-dev
  liblua5.4-dev libcli11-dev libsdl2-dev
  libfreetype-dev fonts-dejavu-core
  mingw-w64-tools libwine-dev
  xvfb xauth imagemagick tmux
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
