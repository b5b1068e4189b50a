#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (preset "fuzz", build-fuzz/) and runs each for
# $CALVENOR_FUZZ_SECONDS (default 60) seconds, all at once, from its seeds in fuzz/corpus/.
# New inputs go to the build folder, not the seeds; a fault leaves its input in build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz # the preset's folder
seconds=${CALVENOR_FUZZ_SECONDS:-60}
"$root/scripts/build.sh" fuzz

declare -A maxlen=([fuzz_coefficient]=1000 [fuzz_numbertext]=16 [fuzz_quadratic]=1400 [fuzz_cubic]=1800
                   [fuzz_graphplot]=200 [fuzz_exactforms]=1800)
mkdir -p "$build/artifacts" "$build/logs"
pids=()
for target in "${!maxlen[@]}"; do
  mkdir -p "$build/corpus/$target"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${maxlen[$target]}" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "$root/fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 &
  pids+=("$!:$target")
done
status=0
for entry in "${pids[@]}"; do
  if wait "${entry%%:*}"; then
    log=$build/logs/${entry#*:}.log
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
    rate=$(grep -m1 -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')
    echo "fuzz ${entry#*:}: $runs runs ($rate a second), no fault"
  else
    echo "fuzz ${entry#*:}: FAULT (log $build/logs/${entry#*:}.log)" >&2
    grep -v '^ *#\|^INFO\|^#[0-9]' "$build/logs/${entry#*:}.log" | tail -n 25 >&2
    echo "replay: build/fuzz/${entry#*:}_replay <artifact above> (normal build)" >&2
    status=1
  fi
done
exit $status
