#!/usr/bin/env bash
# Runs every benchmark program of a build (default build/; every bench/*_bench.cpp
# makes one, so new ones are picked up) pinned to one core, 15 repetitions each,
# and prints one table of ratios from the medians. Benchmarks are named
# GROUP/WHO, one group doing the same work: each row whose WHO starts with
# "pixmura" is given against every peer of its group and the group's first
# "pixmura" row (bench/peer_ratios.hpp prints the same per program). A program
# that measures its own ratios gives them as counters whose names end in ratio,
# _worst or _best.
# PIXMURA_BENCH_CORE picks the core (default 0); extra arguments go to every program.
# "scripts/bench.sh windows [ARGUMENTS]" instead cross-builds the Windows frame
# benchmark and runs it under Wine on that core (bench/windows/frame/frame_bench.py
# takes the arguments).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PIXMURA_BUILD_DIR:-$root/build}
core=${PIXMURA_BENCH_CORE:-0}
if [ "${1:-}" = windows ]; then
  shift
  exec python3 "$root/bench/windows/frame/frame_bench.py" --core "$core" "$@"
fi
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
import json, pathlib, re, sys
def work_of(run_name):
    return re.sub(r"(/(manual_time|real_time|iterations:\d+|repeats:\d+))+$", "", run_name)
print(f"{'program':<22} {'work':<26} {'ours':<30} {'against':<24} {'median':>10} {'unit':>4} {'ratio':>6}")
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    if not path.read_text().strip():
        continue  # the filter left nothing of this program
    groups = {}
    for b in json.loads(path.read_text())["benchmarks"]:
        if b.get("aggregate_name") == "median" and "/" in b["run_name"]:
            group, who = b["run_name"].rsplit("/", 1)
            groups.setdefault(group, []).append((who, b["real_time"], b["time_unit"]))
    for group, rows in groups.items():
        first_ours = None
        for who, time, unit in rows:
            if not who.startswith("pixmura"):
                continue
            for other, other_time, _ in rows:
                if not other.startswith("pixmura") or other == first_ours:
                    print(f"{path.stem:<22} {group:<26} {who:<30} {other:<24} {time:>10.1f} {unit:>4} {time / other_time:>6.2f}")
            first_ours = first_ours or who
    for b in json.loads(path.read_text())["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        for key, value in b.items():
            if key.endswith(("ratio", "_worst", "_best")):
                print(f"{path.stem:<22} {work_of(b['run_name']):<26} {key:<30} {'':<24} {'':>10} {'':>4} {value:>6.2f}")
PY
