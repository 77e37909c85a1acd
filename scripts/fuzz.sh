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
cmake --build "$build" -j"$(nproc)" --target fuzz_profile fuzz_codec
# The profile harness writes a file per input: in memory, so that fsync costs nothing.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d -p "$shm")
trap 'rm -rf "$work"' EXIT
status=0
for pair in profile:ini codec:codec; do
  name=${pair%%:*}; corpus=${pair##*:}
  cp -r "$top/fuzz/corpus/$corpus" "$work/$corpus"
  echo "fuzz_$name: ${seconds}s"
  if (cd "$work" && TMPDIR="$work" "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 "$work/$corpus" >"$work/$name.log" 2>&1); then
    grep -E 'DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$work/$name.log" || true
  else
    status=1
    tail -40 "$work/$name.log"
    cp "$work"/crash-* "$top/" 2>/dev/null || true
  fi
done
exit $status
