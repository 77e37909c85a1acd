# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""One running program: a second start with files hands their full paths to the running program
and ends with status 0; the running one opens them (a missing file as an empty window captioned
with its path) and comes to the front, restored when it was minimized; a start without files
brings it to the front; --new-instance and another settings file start a program of their own."""
import os
import subprocess

import a11y as A
from e2e import QUILLET, Editor, check, finish, screenshot


def main_windows():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^HTML Quillet$"],
                          capture_output=True, text=True).stdout.split()


def active_title():
    return subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                          capture_output=True, text=True).stdout.strip()


def captions():
    return [title for title, _ in A.subwindows(ed.app)]


def second_start(*args, cwd=None):
    """Starts the program again with the first one's settings; its exit status, or None."""
    try:
        return subprocess.run([QUILLET, "--settings", ed.settings, *args], cwd=cwd,
                              capture_output=True, timeout=15).returncode
    except subprocess.TimeoutExpired:
        return None


ed = Editor()
A.wait_until(lambda: not any(t == "About HTML Quillet" for _, t, _ in A.windows(ed.app)),
             what="the splash has gone")
work = os.path.join(ed.dir, "site folder")
os.makedirs(work)
with open(os.path.join(work, "a page.html"), "wb") as f:
    f.write(b"<p>handed over</p>\r\n")

# A relative name, from another working folder: the running program gets the full path.
rc = second_start("a page.html", "new one.html", cwd=work)
check(rc == 0, f"a second start with files ends with status 0 ({rc})")
full = os.path.join(work, "a page.html")
missing = os.path.join(work, "new one.html")
A.wait_until(lambda: full in captions() and missing in captions(), timeout=10,
             what="the handed files open in the running program")
check(full in captions(), "the file opens in the running program, captioned with its full path")
check(missing in captions(), "a missing file opens as an empty window captioned with its path")
check(len(main_windows()) == 1, "no second main window")
check(ed.alive(), "the first program still runs")

# Minimized: a start without files restores it and brings it to the front.
A.xdo("windowminimize", "--sync", main_windows()[0])
A.wait_until(lambda: not main_windows(), what="the main window is minimized")
rc = second_start()
check(rc == 0, f"a second start without files ends with status 0 ({rc})")
A.wait_until(lambda: main_windows() and active_title().startswith("HTML Quillet"), timeout=10,
             what="the minimized main window comes back")
check(len(main_windows()) == 1 and active_title().startswith("HTML Quillet"),
      "a start without files restores the minimized program and brings it to the front")
screenshot("instance-handed.png")

# --new-instance: a program of its own.
own = subprocess.Popen([QUILLET, "--settings", ed.settings, "--new-instance"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    A.wait_app(pid=own.pid, timeout=20)
    check(own.poll() is None, "--new-instance starts a program of its own")
finally:
    own.kill()
    own.wait()

# Another settings file: a program of its own, which later starts with that file meet.
other = os.path.join(ed.dir, "other.ini")
own = subprocess.Popen([QUILLET, "--settings", other], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    A.wait_app(pid=own.pid, timeout=20)
    check(own.poll() is None, "a start with another settings file starts a program of its own")
    try:
        rc = subprocess.run([QUILLET, "--settings", other, full], capture_output=True, timeout=15).returncode
    except subprocess.TimeoutExpired:
        rc = None
    check(rc == 0, f"a start with that settings file hands over to that program ({rc})")
    check(own.poll() is None and ed.alive(), "both programs still run")
finally:
    own.kill()
    own.wait()

# A socket left by a killed program is taken over by the next start.
ed.kill()
again = Editor(workdir=ed.dir)
check(again.alive(), "after a kill, the next start runs a program of its own")
rc = second_start(full)
check(rc == 0, f"and a later start hands over to it ({rc})")
A.wait_until(lambda: full in [t for t, _ in A.subwindows(again.app)], timeout=10,
             what="the file opens in the new program")
again.kill()
finish()
