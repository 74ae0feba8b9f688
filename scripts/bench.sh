#!/usr/bin/env bash
# Runs every benchmark program of a build (default build/; every bench/*_bench.cpp
# makes one, so new ones are picked up) pinned to one core, and prints one table:
# each benchmark's median real time, and its time over the first benchmark of the
# same program, the plain peer each program registers first.
# PIXMURA_BENCH_CORE picks the core (default 0); extra arguments go to every program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PIXMURA_BUILD_DIR:-$root/build}
core=${PIXMURA_BENCH_CORE:-0}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for program in "$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  echo "bench: $name on core $core" >&2
  taskset -c "$core" "$program" --benchmark_repetitions=15 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" > /dev/null 2> "$out/$name.log" || cat "$out/$name.log" >&2
done

python3 - "$out" <<'PY'
import json, pathlib, sys
rows = []
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    if not path.read_text().strip():
        continue  # the filter left nothing of this program
    medians = [b for b in json.loads(path.read_text())["benchmarks"] if b.get("aggregate_name") == "median"]
    base = medians[0]["real_time"] if medians else None
    for b in medians:
        rows.append((path.stem, b["run_name"], b["real_time"], b["time_unit"], b["real_time"] / base))
print(f"{'program':<24} {'benchmark':<52} {'median':>12} {'unit':>4} {'ratio':>7}")
for program, name, time, unit, ratio in rows:
    print(f"{program:<24} {name:<52} {time:>12.1f} {unit:>4} {ratio:>7.2f}")
PY
