#!/bin/sh
# Run under a display: shows a script's form in a window, takes a screenshot of
# the whole screen, then closes the window.
# Usage: window_shot.sh PIXMURA SCRIPT FORM_PNG SHOT_PNG
set -eu
pixmura=$1 script=$2 form=$3 shot=$4
log=$form.log
"$pixmura" run "$script" --window --out "$form" 2>"$log" &
pid=$!
tries=0
until grep -q "showing the window" "$log"; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$pid" 2>/dev/null; then
    cat "$log" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 0.05
done
sleep 0.5
import -window root "$shot"
kill -TERM "$pid"
wait "$pid"
