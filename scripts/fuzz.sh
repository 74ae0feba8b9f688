#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, starting from the
# seeds in fuzz/corpus/<target> (and, for pictures, ../shared/bmpsuite when it is
# there). Fails on a finding; the input that caused it is left in the
# build folder as crash-*, oom-*, timeout-* or leak-*. The targets run side by
# side, as many at once as PIXMURA_FUZZ_PARALLEL says (default: one per core).
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]      default 50 s each, all targets
#   PIXMURA_FUZZ_JOBS=2 scripts/fuzz.sh 3600 picture control_calls
#   scripts/fuzz.sh --build-only               builds the targets, runs none
#
# PIXMURA_FUZZ_JOBS runs that many processes per target; what they find new is
# kept in build-fuzz/corpus/<target> for the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${PIXMURA_FUZZ_BUILD_DIR:-$root/build-fuzz}")  # the targets run from inside it
build_only=false
if [ "${1:-}" = --build-only ]; then build_only=true; shift; fi
seconds=${1:-50}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(picture property_bag registry_file number_text control_calls)
jobs=${PIXMURA_FUZZ_JOBS:-1}

CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPIXMURA_FUZZ=ON -DPIXMURA_BUILD_TESTS=OFF -DPIXMURA_BUILD_BENCH=OFF -DPIXMURA_BUILD_HOST=OFF > /dev/null
cmake --build "$build" --target fuzzers -- -j "${PIXMURA_FUZZ_BUILD_JOBS:-3}"
if $build_only; then exit 0; fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# fuzz_target TARGET: runs one target for the time given, from its seeds.
fuzz_target() {
  local target=$1 corpus=$build/corpus/$1
  mkdir -p "$corpus"
  local seeds=("$root/fuzz/corpus/$target")
  local options=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1)
  case $target in
    picture)
      [ -d "$root/../shared/bmpsuite" ] && seeds+=("$root/../shared/bmpsuite/g" "$root/../shared/bmpsuite/q" "$root/../shared/bmpsuite/b")
      # Decoders allocate within the target's own 64 MiB limit per request (see
      # fuzz/allocation_limit.cpp); the codec libraries' own buffers stay under these.
      options+=(-rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len=65536) ;;
    control_calls) options+=(-max_len=4096) ;;
    *) options+=(-max_len=16384) ;;
  esac
  if [ "$jobs" -gt 1 ]; then options+=(-jobs="$jobs" -workers="$jobs"); fi
  cd "$build" && "$build/fuzz/${target}_fuzzer" "${options[@]}" "$corpus" "${seeds[@]}"
}

# The targets run side by side, PIXMURA_FUZZ_PARALLEL at a time (default: one
# per core), each with its whole time; each one's output is shown when it ends.
parallel=${PIXMURA_FUZZ_PARALLEL:-$(nproc)}
declare -A running=()  # process id -> target
status=0
finish_one() {
  local pid code=0
  wait -n -p pid || code=$?
  local target=${running[$pid]}
  unset "running[$pid]"
  echo "== fuzzing $target for $seconds s: exit code $code"
  cat "$build/fuzz-$target.log"
  [ "$code" -eq 0 ] || status=1
}
for target in "${targets[@]}"; do
  [ ${#running[@]} -lt "$parallel" ] || finish_one
  fuzz_target "$target" > "$build/fuzz-$target.log" 2>&1 &
  running[$!]=$target
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done
exit "$status"
