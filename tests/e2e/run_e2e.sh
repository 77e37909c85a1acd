#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Runs one real-window test script in a private X display, session bus and accessibility bus.
# Usage: run_e2e.sh SCRIPT.py [CASE...]   (QUILLET, ARTIFACTS set by CTest)
set -u
here=$(dirname "$(readlink -f "$0")")
source "$here/atspi_session.sh" || exit 1
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"
"$PYTHON" "$@"
