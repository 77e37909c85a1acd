#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Installs what is missing, builds, and runs the whole test suite: the offscreen tests and
# the real-window tests (each starts its own Xvfb). Exits non-zero on any failure.
# In CI (CI=true), or with QUILLET_FULL=1, the suite then runs once more under the sanitizers
# and the fuzzers run for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_BUILD_DIR:-$top/build}
"$top/scripts/deps.sh" test
"$top/scripts/build.sh" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
# One offscreen test per core (tests/cores.json), and the real-window tests, which mostly
# wait, beside them: twice as many tests at once as there are cores.
(cd "$build" && ctest --output-on-failure -j"$((2 * $(nproc)))" "$@")
if [ "${CI:-}" = true ] || [ "${QUILLET_FULL:-}" = 1 ]; then
  # The fuzzers run beside the sanitizer suite, whose last minutes are one long test; their
  # report follows the suite's.
  fuzzlog=$(mktemp)
  trap 'rm -f "$fuzzlog"' EXIT
  "$top/scripts/fuzz.sh" >"$fuzzlog" 2>&1 &
  fuzz=$!
  status=0
  "$top/scripts/test-sanitize.sh" || status=$?
  wait "$fuzz" || status=1
  cat "$fuzzlog"
  exit "$status"
fi
