#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
# Runs one real-window test script against the installed copy, as a normal user: as root, the
# script runs as nobody; the session it starts gives it a fresh, empty home (atspi_session.sh).
# Usage: run_installed.sh SCRIPT.py [CASE...]   (QUILLET, QUILLET_HELP_VIEWER, ARTIFACTS set by CTest)
set -u
here=$(dirname "$(readlink -f "$0")")
mkdir -p "$ARTIFACTS" && chmod 1777 "$ARTIFACTS" 2>/dev/null
if [ "$(id -u)" != 0 ]; then
  exec bash "$here/run_e2e.sh" "$@"
fi
drop=(--reuid=nobody --regid=nogroup --clear-groups)
if ! setpriv "${drop[@]}" true 2>/dev/null; then
  echo "running as root and cannot become nobody with setpriv"
  # Where every test must run (CI), a skip is a failure.
  [ "${QUILLET_REQUIRE_ALL:-}" = 1 ] && exit 1
  exit 77
fi
exec setpriv "${drop[@]}" env HOME=/nonexistent USER=nobody LOGNAME=nobody bash "$here/run_e2e.sh" "$@"
