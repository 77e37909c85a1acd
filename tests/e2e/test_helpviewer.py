# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The help viewer in a real window: F1 while a viewer is open brings that viewer to the front
(restoring it when it was minimized) and starts no second one; Ctrl+F opens the find bar and Escape there closes only the bar;
Escape, Ctrl+W and Ctrl+Q close the viewer."""
import os
import subprocess
import time

import a11y as A
from e2e import Editor, check, finish, screenshot

TITLE = "HTML Quillet Help"


def viewer_windows():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                         capture_output=True, text=True).stdout.split()
    return out


def active_title():
    return subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                          capture_output=True, text=True).stdout.strip()


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(") ", 1)[1][0] != "Z"
    except OSError:
        return False


def viewer_processes():
    """The help viewers running in this test's display (other tests run theirs beside it)."""
    mine = ("DISPLAY=" + os.environ["DISPLAY"]).encode()
    out = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/comm") as f:
                if not entry.isdigit() or f.read().strip() != "quillet-help":
                    continue
            with open(f"/proc/{entry}/environ", "rb") as f:
                if mine in f.read().split(b"\0") and running(int(entry)):
                    out.append(int(entry))
        except OSError:
            pass
    return out


def viewer_apps():
    return [a for a in A.apps() if A._match(a.name, "re:quillet-help|HTML Quillet Help")]


def open_viewer():
    """F1 in the editor's main window; the viewer that comes up and its process id."""
    A.activate_window("^HTML Quillet$")
    A.key("F1")
    viewer = A.wait_app(name="re:quillet-help|HTML Quillet Help", timeout=15)
    A.window(viewer, TITLE, timeout=10)
    A.wait_until(lambda: active_title() == TITLE, what="the viewer is the active window")
    return viewer, A._pid(viewer)


ed = Editor()
A.wait_until(lambda: not any(t == "About HTML Quillet" for _, t, _ in A.windows(ed.app)),
             what="the splash has gone")

# F1 twice: one viewer, brought to the front the second time.
viewer, pid = open_viewer()
check(len(viewer_windows()) == 1, "F1 opens one viewer window")
A.activate_window("^HTML Quillet$")
A.wait_until(lambda: active_title() != TITLE, what="the editor is in front of the viewer")
A.key("F1")
A.wait_until(lambda: active_title() == TITLE, what="the viewer comes to the front again")
# The F1 started a second viewer, which handed over to the first one (which came to the front)
# and is to end: once it has, one viewer runs.
A.wait_for(lambda: viewer_processes() == [pid])
check(viewer_processes() == [pid], f"the second viewer ends after handing over ({viewer_processes()}, the first {pid})")
check(active_title() == TITLE, "F1 with a viewer open brings that viewer to the front")
check(len(viewer_windows()) == 1, f"F1 with a viewer open starts no second one ({len(viewer_windows())} windows)")
check(len(viewer_apps()) == 1, "one viewer process is left")
check(running(pid), "the first viewer still runs")

# The same when the viewer was minimized: it is restored.
A.xdo("windowminimize", "--sync", viewer_windows()[0])
A.wait_until(lambda: not viewer_windows(), what="the viewer is minimized")
A.activate_window("^HTML Quillet$")
A.key("F1")
A.wait_until(lambda: active_title() == TITLE, what="the minimized viewer comes back to the front")
check(len(viewer_windows()) == 1 and running(pid), "F1 restores the minimized viewer")

# Ctrl+F: the find bar, focused; Escape in it closes the bar and leaves the viewer open.
A.key("ctrl+f")
field = A.find(viewer, role="text", name="Find", showing=True, timeout=5)
A.wait_until(lambda: A.is_focused(field), what="the find field has the focus")
A.type_text("Ctrl+F")
# The viewer finds as the text is typed: once the field holds it, the search has run.
A.wait_text(field, "Ctrl+F")
screenshot("help-viewer-find.png")
check(not A.find_all(viewer, role="label", name="Not found", showing=True), "the find bar finds Ctrl+F in the help")
A.key("Escape")
check(A.gone(viewer, role="text", name="Find", showing=True, timeout=5), "Escape in the find bar closes the bar")
check(running(pid) and len(viewer_windows()) == 1, "Escape in the find bar leaves the viewer open")

# Each closing key closes the viewer, which then ends.
for close_key in ("Escape", "ctrl+w", "ctrl+q"):
    if not running(pid):
        viewer, pid = open_viewer()
    A.activate_window(f"^{TITLE}$")
    A.key(close_key)
    A.wait_until(lambda: not running(pid), what=f"the viewer ends after {close_key}")
    check(not running(pid) and not viewer_windows(), f"{close_key} closes the viewer")
    check(ed.alive(), f"the editor stays after the viewer's {close_key}")

ed.kill()
finish()
