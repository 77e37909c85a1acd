#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Installs what is missing, builds, and starts the editor; arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" run
"$top/scripts/build.sh" -DQUILLET_BENCH=OFF
exec "${QUILLET_BUILD_DIR:-$top/build}/bin/quillet" "$@"
