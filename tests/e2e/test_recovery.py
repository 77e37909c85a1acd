# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Crash recovery in a real window: text typed into two document windows survives a SIGKILL,
is offered at the next start and comes back byte for byte; quitting through the question
leaves no recovery files behind."""
import glob
import os

import a11y as A
from e2e import RECOVERY, Editor, check, finish, recovered_texts, recovery_files, screenshot

TYPED = ["<html>\n<body>\n<p>first window</p>\n\n  indented  \n", "<b>second</b> window\n<br>last line"]
# What the typing leaves: Enter after the indented line starts the new line with its blanks.
TEXTS = [TYPED[0] + "  ", TYPED[1]]


def document_texts(app):
    out = []
    for title, sub in A.subwindows(app):
        out.append((title, A.text(A.find(sub, role="text", pred=A.editable))))
    return sorted(out)


# First run: two untitled windows with typed text; the program is killed.
ed = Editor()
app = ed.app
for count, text in enumerate(TYPED, start=1):
    A.activate_menu(app, "File/New File")
    A.wait_until(lambda: len(A.subwindows(app)) == count, what="a new document window")
    # The new window has the keyboard focus.
    A.type_text(text)
want = sorted(TEXTS)
typed = sorted(t for _, t in document_texts(app))
check(typed == want, "both texts typed")
if typed != want:
    print("typed:", typed)
A.wait_until(lambda: recovered_texts() == want, timeout=15, what="both texts journaled")
check(recovered_texts() == want, "both texts are in recovery files after typing pauses")
ed.kill()
check(len(recovery_files()) == 2, "the recovery files outlive the killed program")

# Second run: the texts are offered and recovered.
ed = Editor()
app = ed.app
dialog = A.window(app, "Recover Unsaved Documents", role="dialog", timeout=10)
cells = [A.name(c) for c in A.find_all(dialog, role="table cell")]
check(cells.count("Untitled") == 2, "the dialog lists both untitled documents")
screenshot("recovery-dialog.png")
A.click(A.find(dialog, role="push button", name="Recover"))
A.gone(app, role="dialog", name="Recover Unsaved Documents")
A.wait_until(lambda: len(A.subwindows(app)) == 2, what="two recovered windows")
got = document_texts(app)
check([t for _, t in got] == want, "both texts come back byte for byte")
check([title for title, _ in got] == ["Untitled", "Untitled"], "recovered windows are captioned Untitled")
A.wait_until(lambda: recovered_texts() == want, timeout=15, what="recovered texts journaled by this run")
check(len(glob.glob(os.path.join(RECOVERY, "*", "lock"))) == 1, "only this run's journal folder is left")
screenshot("recovery-recovered.png")

# Quitting through the question removes every recovery file.
A.activate_window("^HTML Quillet")
A.key("ctrl+q")
box, title, msg = A.message_box(app)
A.click(A.find(box, role="push button", name="re:&?Yes"))
check(ed.wait_exit(5) == 0, "Yes ends the program")
ed.kill()
check(recovery_files() == [] and glob.glob(os.path.join(RECOVERY, "*", "lock")) == [],
      "no recovery files are left after the quit question")

# Third run: nothing is offered.
ed = Editor()
app = ed.app
# The offer comes, modal, before the program takes keys: once Ctrl+N has opened a document
# window, no offer came.
A.key("ctrl+n")
A.wait_for(lambda: len(A.subwindows(app)) == 1)
check(len(A.subwindows(app)) == 1 and not [w for r, t, w in A.windows(app) if t == "Recover Unsaved Documents"],
      "nothing offered after a quit")
ed.kill()
finish()
