#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang, ASan and UBSan, and runs
# each for SECONDS (default 60) on a copy of its corpus with its dictionary.
# Fails on any finding (the input is kept under the build folder's findings/).
# Then runs the store's long kill loop (STORE_KILLS, default 1000 kills).
#   scripts/fuzz.sh [SECONDS]
# FUZZ_JOBS runs that many targets at once (default 1); FUZZ_TARGETS limits
# the run to some targets; STORE_KILLS=0 leaves out the kill loop; JOBS
# limits the build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-1}
targets=${FUZZ_TARGETS:-image base64 ad_config ad_config_xml scene play_script settings command_line}

# The image target decodes with libpng and libjpeg-turbo built with coverage
# from their Debian sources; without them it falls back to the system ones.
decoders=$("$root/scripts/fuzz-decoders.sh" "$build/decoders") || decoders=""
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DGAME_FUZZ=ON -DBUILD_TESTING=OFF \
  -DGAME_FUZZ_DECODERS="$decoders" > /dev/null
cmake --build "$build" --target fuzz_targets -- -j"${JOBS:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/findings"

# Runs one target; prints its execs and returns non-zero on a finding.
run_target() {
  local target=$1
  mkdir -p "$work/$target"
  local status=0
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/${target}_fuzz" "$work/$target" "$root/fuzz/corpus/$target" \
    -dict="$root/fuzz/dict/$target.dict" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    > "$work/$target.log" 2>&1 || status=$?
  local execs edges
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log" | tail -1)
  edges=$(grep -o 'cov: [0-9]*' "$work/$target.log" | tail -1 | cut -d' ' -f2)
  if (( status != 0 )); then
    echo "fuzz: $target: FINDING after ${execs:-?} execs (inputs in $build/findings/):"
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$work/$target.log" | head -20
    return 1
  fi
  echo "fuzz: $target: ${execs:-?} execs in ${seconds} s, ${edges:-?} edges covered, no finding"
}

failed=0
running=0
for target in $targets; do
  run_target "$target" > "$work/$target.result" &
  running=$((running + 1))
  if (( running >= jobs )); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while (( running > 0 )); do
  wait -n || failed=1
  running=$((running - 1))
done
for target in $targets; do cat "$work/$target.result"; done

kills=${STORE_KILLS:-1000}
if (( kills > 0 )); then
  tests_build=${BUILD_DIR:-$root/build}
  [[ -f "$tests_build/CMakeCache.txt" ]] || cmake -S "$root" -B "$tests_build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$tests_build" --target store_kill_loop store_kill_child > /dev/null
  "$tests_build/tests/platform/store/store_kill_loop" "$tests_build/tests/platform/store/store_kill_child" "$kills" ||
    failed=1
fi
exit $failed
