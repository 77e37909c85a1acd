# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Work that is never lost, in a real window: text typed into a document window and closed
with Ctrl+W comes back with Ctrl+Shift+T (from the main window and from a document window),
a window with unsaved text shows the mark on its icon, a kill just after the reopening leaves
the text for the next start to offer, and when two copies of the program
edit one file, the second Save File asks before it replaces the first one's save."""
import glob
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot, read_bytes as read, wait_file

CLOSED = os.path.join(os.environ["XDG_DATA_HOME"], "quillet", "closed")


def closed_entries():
    return sorted(glob.glob(os.path.join(CLOSED, "*.qrec")))


def document_texts(app):
    out = []
    for title, sub in A.subwindows(app):
        out.append((title, A.text(A.find(sub, role="text", pred=A.editable))))
    return sorted(out)


def activate_pid(pid):
    """Brings the main window of the program with this process number to the front."""
    A.activate_window("^HTML Quillet", pid=pid)


# Type, Ctrl+W, Ctrl+Shift+T: the text is back.
ed = Editor()
app = ed.app
A.activate_menu(app, "File/New File")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="a new document window")
typed = "<p>an hour of typing</p>\n<b>unsaved</b>"
A.type_text(typed)
check(document_texts(app) == [("Untitled", typed)], "the text is typed into an Untitled window")
shot = screenshot("closed-modified-mark.png")
# The Window menu's entry carries the mark too.
A.key("alt+w")
A.wait_for(lambda: any(m["path"].startswith("Window/") and A.is_showing(m["acc"]) for m in A.menus(app)))
screenshot("closed-window-menu.png")
A.key("Escape", "Escape")
A.focus(ed.editor())
A.key("ctrl+w")
A.wait_until(lambda: len(A.subwindows(app)) == 0, what="Ctrl+W closes the window")
check(not [w for r, t, w in A.windows(app) if r in ("dialog", "alert")], "closing asks nothing")
check(len(closed_entries()) == 1, "the closed text is kept in the closed documents")
A.activate_window("^HTML Quillet")
A.key("ctrl+shift+t")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="Ctrl+Shift+T reopens a window")
check(document_texts(app) == [("Untitled", typed)], "Ctrl+Shift+T in the main window brings the text back")
check(closed_entries() == [], "the reopened document leaves the store")

# From a document window: close the reopened one, open an empty one, Ctrl+Shift+T there.
A.key("ctrl+w")
A.wait_until(lambda: len(A.subwindows(app)) == 0, what="Ctrl+W closes the reopened window")
A.activate_menu(app, "File/New File")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="an empty document window")
A.key("ctrl+shift+t")
A.wait_until(lambda: len(A.subwindows(app)) == 2, what="Ctrl+Shift+T in a document window")
check(document_texts(app) == [("Untitled", ""), ("Untitled", typed)],
      "Ctrl+Shift+T in a document window reopens the closed text beside it")
# Nothing left to reopen: nothing happens.
A.key("ctrl+shift+t")
ed.keys_seen()
check(len(A.subwindows(app)) == 2, "with nothing to reopen Ctrl+Shift+T does nothing")
ed.kill()

# Killed at once after Ctrl+Shift+T: the reopened text was on the disk all along, as the
# reopened window's recovery file, so the next start offers it.
ed = Editor()
dialog = A.window(ed.app, "Recover Unsaved Documents", role="dialog", timeout=10)
cells = [A.name(c) for c in A.find_all(dialog, role="table cell")]
check(cells.count("Untitled") == 1, "the next start offers the reopened text")
A.click(A.find(dialog, role="push button", name="Discard"))
A.gone(ed.app, role="dialog", name="Recover Unsaved Documents")
ed.kill()

# Two copies of the program edit one file: the second save asks.
work = tempfile.mkdtemp(prefix="quillet-closed-")
page = os.path.join(work, "page.html")
with open(page, "wb") as f:
    f.write(b"<p>start</p>\n")
first = Editor(args=[page])
second = Editor(args=[page])
for ed in (first, second):
    A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="the file opened")

activate_pid(second.proc.pid)
A.type_text("second ")
A.key("ctrl+s")
check(wait_file(page, b"second <p>start</p>\n"), "the second copy saves without a question")
# The second copy ends (its window would stand over the first one's otherwise).
second.kill()

activate_pid(first.proc.pid)
A.type_text("first ")
A.key("ctrl+s")
box, title, msg = A.message_box(first.app)
screenshot("closed-changed-question.png")
check(title == "HTML Quillet", "the question is captioned HTML Quillet")
want = f"{page} was changed by another program since it was opened here. Save and replace it?"
check(want in msg, "the question names the file and asks to replace it")
if want not in msg:
    print("message:", repr(msg))
A.click(A.find(box, role="push button", name="re:&?No"))
A.gone(first.app, role="alert")
activate_pid(first.proc.pid)
first.keys_seen()
check(read(page) == b"second <p>start</p>\n", "No keeps the other program's save")
A.key("ctrl+s")
box, title, msg = A.message_box(first.app)
A.click(A.find(box, role="push button", name="re:&?Yes"))
check(wait_file(page, b"first <p>start</p>\n"), "Yes replaces the file with this window's text")
first.kill()
finish()
