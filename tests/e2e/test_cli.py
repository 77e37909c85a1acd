# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The command line: every help and version option answers in a terminal without a display,
opens no window and ends at once."""
import os
import subprocess

from e2e import QUILLET, check, finish

env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
for option, want in (("--version", "quillet 4.0"), ("-v", "quillet 4.0"), ("--help", "--settings <FILE>"),
                     ("-h", "--settings <FILE>"), ("--help-all", "--settings <FILE>")):
    try:
        run = subprocess.run([QUILLET, option], env=env, capture_output=True, text=True, timeout=10)
        out, rc = run.stdout, run.returncode
    except subprocess.TimeoutExpired:
        out, rc = "", None
    check(rc == 0 and want in out, f"{option} without a display answers {want!r} (rc {rc}, {out[:60]!r})")
finish()
