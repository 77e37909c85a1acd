# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""A big file in a real window: keys and menus are answered while the text goes in (Go to Line
opens), typing waits until the text is whole (the text box is read-only until then), and Save
File writes the whole file. A reopened document goes in the same way, and closing its window while
it goes in ends the load: the program goes on, and the text comes back whole."""
import os
import subprocess
import tempfile
import time

import a11y as A
from e2e import Editor, check, file_dialog_enter, finish, screenshot, wait_file

work = tempfile.mkdtemp(prefix="quillet-big-")
page = os.path.join(work, "big.html")
# Many short lines: lines, not bytes, are what a load's time goes on.
lines = []
for i in range(2000000):
    lines.append("<b>%d</b>\r\n" % (i % 10))
original = "".join(lines).encode()
with open(page, "wb") as f:
    f.write(original)
del lines


def progress_shown(sub):
    return bool(A.find_all(sub, role="progress bar", showing=True))


def x_shown(title):
    """A shown X window of that title (asked of the X server, not of the program)."""
    return bool(subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               capture_output=True, text=True).stdout.split())


def x_window(title, timeout=20.0):
    """Waits for a shown X window of that title."""
    return bool(A.wait_for(lambda: x_shown(title), timeout))


def document():
    found = A.subwindows(app)
    return found[0] if len(found) == 1 else (None, None)


def x_gone(title, timeout=20.0):
    return bool(A.wait_for(lambda: not x_shown(title), timeout))


# While the text goes in, the program answers between its steps: the checks then ask the X
# server, and the accessibility tree (slow to answer meanwhile) only a few times.
ed = Editor(workdir=work)
app = ed.app
# Loaded from the main window's Load File, so that the load is watched from its start.
A.key("ctrl+l")
check(file_dialog_enter(app, "Open HTML File", page, closed=lambda seconds: x_gone("Open HTML File", seconds),
                        timeout=20), "the file dialog closes")

# While the text goes in: a menu key is answered (the dialog counts the lines in so far), and
# typing waits (checked by the save below); the screenshots show the progress below the text.
# The load gives no sign of its start that can be read without slowing it: its progress bar
# and its read-only text box do not show in the accessibility tree, which answers only
# between the load's steps, seconds late. A short pause puts the keys inside the load.
time.sleep(0.8)
A.key("ctrl+j")
check(x_window("Go to Line"), "Ctrl+J opens Go to Line while the text goes in")
screenshot("bigload-gotoline.png")
A.key("Escape")
check(x_gone("Go to Line"), "Escape closes it")
A.type_text("lost")
A.key("Next", "Next", "Prior", "ctrl+Home")
screenshot("bigload-progress.png")
title, sub = document()
text = A.find(sub, role="text", pred=A.is_showing)

# Once whole: editable, and saved whole; what was typed meanwhile never went in.
A.wait_until(lambda: not progress_shown(sub), timeout=120, what="the text whole")
A.wait_until(lambda: A.editable(text), timeout=10, what="the text box editable")
A.focus(text)
A.key("ctrl+Home")
A.type_text("X")
A.key("ctrl+s")
check(wait_file(page, b"X" + original, timeout=60), "Save File writes the whole file, and only X was typed")

# A reopened document goes in the same way; closed while it goes in, it comes back whole.
A.type_text("Y")
A.key("ctrl+w")
A.wait_until(lambda: not A.subwindows(app), timeout=30, what="Ctrl+W closes the window")
A.key("ctrl+shift+t")
time.sleep(0.5)  # as above: inside the load, with no sign to wait for
A.key("ctrl+j")
check(x_window("Go to Line"), "Ctrl+J opens Go to Line while the reopened text goes in")
A.key("Escape")
check(x_gone("Go to Line"), "Escape closes it")
screenshot("bigload-reopened.png")
A.key("ctrl+w")
A.wait_until(lambda: not A.subwindows(app), timeout=60, what="Ctrl+W closes it while the text goes in")
check(ed.alive(), "the program goes on after a load is ended by closing its window")
A.key("ctrl+shift+t")
A.wait_until(lambda: document()[1] is not None, timeout=60, what="Ctrl+Shift+T reopens it again")
title, sub = document()
A.wait_until(lambda: not progress_shown(sub), timeout=120, what="the reopened text whole")
text = A.find(sub, role="text", pred=A.is_showing)
A.wait_until(lambda: A.editable(text), timeout=10, what="the reopened text box editable")
A.focus(text)
A.key("ctrl+s")
check(wait_file(page, b"XY" + original, timeout=60), "the text closed while it went in comes back whole")

ed.kill()
finish()
