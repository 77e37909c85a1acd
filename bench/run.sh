#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# The benchmark suite in one command: builds in Release into build-bench/, writes the inputs
# (1, 10, 50, 200 MiB of CR LF HTML and 5 and 100 MiB on one line) once, runs every case beside its
# reference and prints the table. Environment: RUNS (default 5), BUILD (build dir), SIZES
# (files opened from outside, default 1M,50M,200M). Needs Xvfb, xdotool and Google Benchmark.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-bench}
RUNS=${RUNS:-5}
SIZES=${SIZES:-1M,50M,200M}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUILLET_BENCH=ON -DQUILLET_E2E=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target quillet ref_mainwindow ref_plaintext bench_editor >/dev/null
INPUTS="$BUILD/inputs"
if [ ! -f "$INPUTS/bench_200M.html" ] || [ ! -f "$INPUTS/bench_100M_oneline.html" ]; then
    python3 bench/tools/gen_html.py --out "$INPUTS" --sizes 1M,10M,50M,200M --single-line 5M,100M
fi
exec python3 bench/tools/table.py --bin "$BUILD/bin" --inputs "$PWD/$INPUTS" --work "$BUILD/bench-work" \
    --runs "$RUNS" --sizes "$SIZES" --quiet
