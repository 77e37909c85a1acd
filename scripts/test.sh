#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Installs what is missing, builds, and runs the whole test suite: the offscreen tests and
# the real-window tests (each starts its own Xvfb). Exits non-zero on any failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_BUILD_DIR:-$top/build}
"$top/scripts/deps.sh" test
"$top/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
