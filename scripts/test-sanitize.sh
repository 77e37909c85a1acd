#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs it. Only leaks inside system libraries are suppressed, by name.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_ASAN_BUILD_DIR:-$top/build-asan}
"$top/scripts/deps.sh" test
cmake -S "$top" -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUILLET_SANITIZE=ON -DQUILLET_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# As scripts/test.sh runs the suite: one offscreen test per core, the real-window tests beside.
ctest --output-on-failure -j"$((2 * $(nproc)))" "$@"
