# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""A document from a pipe whose writer stays open without writing: the main window shows and
answers, a progress box with Cancel comes up, and Cancel opens nothing."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot

work = tempfile.mkdtemp(prefix="quillet-pipes-")
fifo = os.path.join(work, "pipe")
os.mkfifo(fifo)
# A writer that never writes (read-write, so opening it does not wait for a reader).
held = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)

ed = Editor(args=[fifo], workdir=work)
progress = A.window(ed.app, "HTML Quillet", role="dialog", timeout=10)
check(progress is not None, "a progress box shows while the pipe gives nothing")
labels = [A.name(l) for l in A.find_all(progress, role="label")]
check(any("Reading pipe" in l for l in labels), f"it says what is being read ({labels})")
screenshot("pipe-progress.png")
cancel = A.find(progress, role="push button", name="Cancel")
A.click(cancel, via="mouse")
check(A.gone(ed.app, role="dialog", name="HTML Quillet", timeout=5), "Cancel closes the progress box")
check(A.subwindows(ed.app) == [], "Cancel opens nothing")
check(ed.alive(), "the program is still running")
os.close(held)
ed.kill()
finish()
