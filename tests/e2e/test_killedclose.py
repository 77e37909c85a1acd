# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The program killed just after Ctrl+W of a modified document, or just after Yes to the quit
question, in a real window: at a few moments from at once to a little later, the next start
brings the text back (offered for recovery, or reopened with Ctrl+Shift+T), as it was last
journaled or as it was in the window."""
import glob
import os
import shutil
import signal
import time

import a11y as A
from e2e import Editor, check, run_cases, screenshot

DATA = os.path.join(os.environ["XDG_DATA_HOME"], "quillet")
RECOVERY = os.path.join(DATA, "recovery")
FIRST = "<p>journaled first</p>"
SECOND = " typed after"


def journaled():
    for path in glob.glob(os.path.join(RECOVERY, "*", "*.qrec")):
        try:
            with open(path, "rb") as f:
                if FIRST.encode() in f.read():
                    return True
        except OSError:
            pass
    return False


def texts(app):
    return [A.text(A.find(sub, role="text", pred=A.editable)) for _, sub in A.subwindows(app)]


def killed_after(how, delay):
    shutil.rmtree(DATA, ignore_errors=True)
    ed = Editor()
    app = ed.app
    A.activate_menu(app, "File/New File")
    A.wait_until(lambda: len(A.subwindows(app)) == 1, what="a new document window")
    A.type_text(FIRST)
    A.wait_until(journaled, timeout=15, what="the text journaled after the pause")
    A.type_text(SECOND)
    if how == "close":
        A.key("ctrl+w")
        A.wait_until(lambda: len(A.subwindows(app)) == 0, what="Ctrl+W closes the window")
    else:
        A.activate_window("^HTML Quillet")
        A.key("ctrl+q")
        box, title, msg = A.message_box(app)
        A.click(A.find(box, role="push button", name="re:&?Yes"))
    time.sleep(delay)  # the moment of the kill is what is tried
    ed.proc.send_signal(signal.SIGKILL)
    ed.kill()

    # The next start: a recovery file left is offered; otherwise Ctrl+Shift+T reopens the text.
    left = glob.glob(os.path.join(RECOVERY, "*", "*.qrec"))
    ed = Editor()
    app = ed.app
    got = []
    if left:
        dialog = A.window(app, "Recover Unsaved Documents", role="dialog", timeout=10)
        A.click(A.find(dialog, role="push button", name="Recover"))
        A.gone(app, role="dialog", name="Recover Unsaved Documents")
    else:
        A.activate_window("^HTML Quillet")
        A.key("ctrl+shift+t")
    try:
        A.wait_until(lambda: A.subwindows(app), timeout=5, what="the text's window")
        got = texts(app)
    except TimeoutError:
        pass
    check(any(t in (FIRST, FIRST + SECOND) for t in got),
          f"killed {int(delay * 1000)} ms after {how}: the next start brings the text back")
    if not got:
        screenshot(f"killedclose-{how}-{int(delay * 1000)}.png")
    ed.kill()


def case_close_at_once():
    killed_after("close", 0.0)


def case_close_later():
    killed_after("close", 0.02)


def case_quit_at_once():
    killed_after("quit", 0.0)


def case_quit_later():
    killed_after("quit", 0.02)


run_cases(globals())
