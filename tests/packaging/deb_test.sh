#!/usr/bin/env bash
# The .deb packages: made by CPack from a build for the prefix /usr, checked
# by lintian (each finding fixed or in the explained list below), installed
# with dpkg into a scratch root, the C++ example built against the installed
# development package and run with the installed library, the program run,
# then everything purged: nothing but dpkg's own records may stay.
#   deb_test.sh SOURCE BUILD
set -euo pipefail
source=${1:?usage: deb_test.sh SOURCE BUILD}
build=${2:?usage: deb_test.sh SOURCE BUILD}
for tool in dpkg dpkg-shlibdeps lintian; do
  command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done

"$source/scripts/make-debs.sh" "$build" "$build-packages"
mapfile -t debs < <(ls "$build"-packages/*.deb)
echo "made ${#debs[@]} packages: $(cd "$build-packages" && echo *.deb)"
[ "${#debs[@]}" -eq 3 ]

# Explained: no bug closes a first upload outside Debian; CPack's own
# maintainer scripts call ldconfig beside the trigger Debian prefers.
explained='initial-upload-closes-no-bugs|maintscript-calls-ldconfig'
findings=$(lintian --tag-display-limit 0 "${debs[@]}" 2>&1 | grep -E '^[EW]: ' || true)
unexplained=$(grep -vE ": ($explained) " <<< "$findings" || true)
if [ -n "$unexplained" ]; then
  echo "FAILED lintian:"; echo "$unexplained"; exit 1
fi
echo "ok     lintian: no error, warnings only the explained ones"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$scratch/bin"
touch "$root/var/lib/dpkg/status"
# The maintainer scripts run outside the root (it has no shell of its own);
# their ldconfig must not touch this machine's cache.
printf '#!/bin/sh\necho "ldconfig $*" >> "%s/ldconfig.log"\n' "$scratch" > "$scratch/bin/ldconfig"
chmod +x "$scratch/bin/ldconfig"
in_root() {
  PATH="$scratch/bin:$PATH" dpkg --root="$root" --force-script-chrootless --force-depends "$@"
}
in_root -i "${debs[@]}" > "$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; exit 1; }
[ "$(dpkg --root="$root" -l | grep -c '^ii')" -eq 3 ]
echo "ok     dpkg -i --root: the three packages installed"

lib=$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
[ "$(readlink "$lib/libpixmura.so")" = "$(objdump -p "$lib/libpixmura.so" | awk '/SONAME/ {print $2}')" ]
cmake -S "$source/examples/cpp" -B "$scratch/example" -DCMAKE_PREFIX_PATH="$root/usr" > /dev/null
cmake --build "$scratch/example" > /dev/null
LD_LIBRARY_PATH=$lib "$scratch/example/draw_scene" "$root/usr/share/pixmura/examples" "$scratch/scene.bmp" \
  > /dev/null
test -s "$scratch/scene.bmp"
[ "$(LD_LIBRARY_PATH=$lib "$root/usr/bin/pixmura" --version)" = "pixmura $(dpkg-deb -f "${debs[0]}" Version | cut -d- -f1)" ]
man -l "$root/usr/share/man/man1/pixmura.1.gz" 2>/dev/null | grep -q 'register'
echo "ok     the C++ example built against the installed development package, the program and its man page"

mapfile -t packages < <(for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Package; done)
in_root --purge "${packages[@]}" > "$scratch/purge.log" 2>&1 || { cat "$scratch/purge.log"; exit 1; }
left=$(cd "$root" && find . -not -path './var/lib/dpkg*' -not -type d)
[ -z "$left" ] || { echo "FAILED purged, files left:"; echo "$left"; exit 1; }
[ -z "$(dpkg --root="$root" -l | grep '^[a-z][a-z] ' || true)" ]
echo "ok     purged: no file left"
