#!/usr/bin/env bash
# Lays out the npm package from the web build and packs it:
#   pack.sh BUILT_FOLDER PACKAGE_JSON DIST_FOLDER
# leaves DIST_FOLDER/pixmura-web/ and DIST_FOLDER/pixmura-web-VERSION.tgz.
set -euo pipefail
built=$1 package_json=$2 dist=$3
here=$(cd "$(dirname "$0")" && pwd)
staging="$dist/pixmura-web"
rm -rf "$staging" "$dist"/pixmura-web-*.tgz
mkdir -p "$staging"
cp "$built/pixmura.js" "$built/pixmura-module.mjs" "$built/pixmura-module.wasm" "$built/pixmura.d.ts" \
  "$here/README.md" "$staging/"
cp "$package_json" "$staging/package.json"
(cd "$dist" && npm pack --silent "./pixmura-web" > /dev/null)
ls "$dist"/pixmura-web-*.tgz
