#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Builds the libFuzzer harnesses with clang and runs each for a bounded time (default 60 s,
# or $QUILLET_FUZZ_SECONDS) on a copy of its seed corpus. Exits non-zero when one fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${QUILLET_FUZZ_SECONDS:-60}
"$top/scripts/deps.sh" test
# With debug information, so that a crash report names the lines.
CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_FUZZ=ON -DQUILLET_BENCH=OFF -DQUILLET_E2E=OFF >/dev/null
harnesses="profile:ini codec:codec recovery:recovery"
targets=()
for pair in $harnesses; do targets+=("fuzz_${pair%%:*}"); done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
# The profile harness writes a file per input: in memory, so that fsync costs nothing.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d -p "$shm")
trap 'rm -rf "$work"' EXIT
# The harnesses run at the same time, each in a folder of its own.
run_one() {
  local name=$1 corpus=$2
  mkdir -p "$work/$name"
  cp -r "$top/fuzz/corpus/$corpus" "$work/$name/corpus"
  (cd "$work/$name" && TMPDIR="$work/$name" "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=4096 -print_final_stats=1 "$work/$name/corpus" >"$work/$name.log" 2>&1)
}
names=()
pids=()
for pair in $harnesses; do
  name=${pair%%:*}; corpus=${pair##*:}
  echo "fuzz_$name: ${seconds}s"
  run_one "$name" "$corpus" &
  pids+=($!)
  names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$name:"; grep -E 'DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$work/$name.log" || true
  else
    status=1
    echo "fuzz_$name failed:"; tail -40 "$work/$name.log"
    cp "$work/$name"/crash-* "$top/" 2>/dev/null || true
  fi
done
exit $status
