# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Help and About in a real window: the splash gives way to the main window, F1 in a document
starts the help viewer on the help file beside the program, the About box comes up with OK
from the Help menu (twice), and the real viewer shows the help file."""
import os
import signal
import stat
import tempfile

import a11y as A
from e2e import QUILLET, Editor, check, finish, screenshot

bindir = os.path.dirname(os.path.abspath(QUILLET))
help_file = os.path.join(bindir, "quillet.hlp")
if not os.path.exists(help_file):
    # An installed copy: the help file is in the data folder, not beside the program.
    help_file = os.path.join(os.path.dirname(bindir), "share", "quillet", "quillet.hlp")

# A stand-in viewer that records its arguments, NUL-separated.
rec_dir = tempfile.mkdtemp(prefix="quillet-help-rec-")
record = os.path.join(rec_dir, "argv")
recorder = os.path.join(rec_dir, "viewer.sh")
with open(recorder, "w") as f:
    f.write(f"#!/bin/sh\nprintf '%s\\0' \"$@\" > '{record}.part'\nmv '{record}.part' '{record}'\n")
os.chmod(recorder, stat.S_IRWXU)


def recorded():
    with open(record, "rb") as f:
        return [a.decode() for a in f.read().split(b"\0")[:-1]]


ed = Editor(env={"QUILLET_HELP_VIEWER": recorder})
app = ed.app
A.wait_until(lambda: not any(t == "About HTML Quillet" for _, t, _ in A.windows(app)),
             what="the splash has gone")
check(A.is_showing(ed.main), "the main window is shown after the splash")

# F1 in a document window.
A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="one document window")
A.focus(ed.editor())
A.key("F1")
A.wait_until(lambda: os.path.exists(record), what="the viewer was started")
check(recorded() == [help_file], f"F1 starts the viewer on {help_file} (got {recorded()})")

# Help, About, twice: OK the first time, Escape the second.
for round_, close_key in ((1, None), (2, "Escape")):
    A.activate_menu(app, "Help/About")
    box = A.window(app, "About HTML Quillet", role="dialog")
    ok = A.find(box, role="push button", name="OK")
    check(A.is_showing(ok), f"About {round_}: the OK button is shown")
    check(A.find(box, role="label", name="HTML Quillet 4.0 32bit") is not None, f"About {round_}: title")
    if round_ == 1:
        screenshot("about-box.png")
        A.click(ok)
    else:
        A.activate_window("^About HTML Quillet$")
        A.key(close_key)
    check(A.gone(app, role="dialog", name="About HTML Quillet", showing=True), f"About {round_}: the box closes")
    A.wait_until(lambda: "active" in A.states(ed.main), what="main window active again")
    check("active" in A.states(ed.main), f"About {round_}: the main window is at the front")
ed.kill()

# The real viewer, started by F1 in the main window.
ed = Editor()
A.key("F1")
viewer = A.wait_app(name="re:quillet-help|HTML Quillet Help", timeout=15)
win = A.window(viewer, "HTML Quillet Help", timeout=10)
check(win is not None, "the help viewer shows the help file's title")
check(A.find(viewer, role="push button", name="re:&?Back") is not None, "the viewer has Back")
A.wait_for(lambda: "active" in A.states(win))
screenshot("help-viewer.png")
os.kill(A._pid(viewer), signal.SIGTERM)
ed.kill()
finish()
