# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Recent Documents with real keys: Ctrl+Shift+O in the main window and in a document window lists
the files last loaded, newest first; typing filters, the arrows choose, Enter opens the file as
Load File does, Escape opens nothing; a file that is gone is greyed and skipped."""
import os
import subprocess

import a11y as A
from e2e import QUILLET, Editor, check, finish, screenshot

ed = Editor()
A.wait_until(lambda: not any(t == "About HTML Quillet" for _, t, _ in A.windows(ed.app)),
             what="the splash has gone")
work = os.path.join(ed.dir, "site")
os.makedirs(work)
names = {}
for n in ("index.html", "about.html", "gone.html"):
    names[n] = os.path.join(work, n)
    with open(names[n], "wb") as f:
        f.write(b"<p>%s</p>\n" % n.encode())


def captions():
    return [t for t, _ in A.subwindows(ed.app)]


def recent_list():
    A.key("ctrl+shift+o")
    return A.window(ed.app, "Recent Documents", timeout=10)


# Load the three through the running program (a later start hands them over), then close them.
for n in ("gone.html", "about.html", "index.html"):
    subprocess.run([QUILLET, "--settings", ed.settings, names[n]], timeout=15)
A.wait_until(lambda: len(captions()) == 3, timeout=10, what="three files open")
for _ in range(3):
    A.key("ctrl+w")
A.wait_until(lambda: not captions(), timeout=10, what="every window closed")
os.remove(names["gone.html"])

# From the main window: the newest is chosen at once.
A.activate_window("^HTML Quillet$")
dialog = recent_list()
items = [A.name(i) for i in A.find_all(dialog, role="list item")]
check(items == [names["index.html"], names["about.html"], names["gone.html"]],
      f"the list holds the files newest first ({items})")
screenshot("recent-documents.png")
A.key("Return")
A.wait_until(lambda: captions() == [names["index.html"]], timeout=10, what="Enter opens the newest")
check(captions() == [names["index.html"]], "Enter opens the newest file")

# From a document window: typing filters; the missing file cannot be chosen.
dialog = recent_list()
A.type_text("html")
A.key("Down", "Down", "Down")
A.key("Return")
A.wait_until(lambda: len(captions()) == 2, timeout=10, what="a second file opens")
check(sorted(captions()) == sorted([names["index.html"], names["about.html"]]),
      f"the arrows skip the missing file ({captions()})")

dialog = recent_list()
A.type_text("gone")
A.key("Return")
A.key("Escape")
A.gone(ed.app, role="dialog", name="Recent Documents", timeout=10)
check(len(captions()) == 2, "a missing file is never opened, and Escape opens nothing")
check(ed.alive(), "the program still runs")
ed.kill()
finish()
