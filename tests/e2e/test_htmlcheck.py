# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The HTML check in a real window, with real keys: typing an unclosed tag makes the readout
count one problem after the pause, closing it takes the count away; F4 puts the caret at the
problem and shows its message; Ctrl+Shift+K switches checking off, and the settings file says so."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot, read_bytes as read

work = tempfile.mkdtemp(prefix="quillet-check-")
page = os.path.join(work, "page.html")
original = b"<p>Hello world</p>\n"
with open(page, "wb") as f:
    f.write(original)


def readout():
    return ed.readout()


def wait_for(pred, timeout=8.0):
    return A.wait_value(readout, pred, timeout)


def caret(acc):
    return acc.queryText().caretOffset


ed = Editor(workdir=work, args=[page])
A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="the page is open")
text = ed.editor()
A.focus(text)
got = wait_for(lambda r: r.endswith("LF"))
check(got.endswith("    UTF-8    LF"), f"a page without problems shows no count (got {got!r})")

# An unclosed <b>, typed: counted once the typing pauses.
A.key("ctrl+End")
A.type_text("<p>a <b>bold</p>")
got = wait_for(lambda r: r.endswith("1 problem"))
check(got.endswith("    LF    1 problem"), f"the unclosed tag is counted (got {got!r})")
screenshot("htmlcheck-problem.png")

# F4 from the start of the text goes to it and shows its message at the caret.
A.key("ctrl+Home")
A.key("F4")
check(caret(text) == len("<p>Hello world</p>\n<p>a "), f"F4 puts the caret at the <b> (at {caret(text)})")
tip = A.find_all(ed.app, pred=lambda a: A.role(a) in ("tool tip", "label") and "missing </b>" in A.name(a))
check(bool(tip), "the problem's message shows at the caret")
screenshot("htmlcheck-f4.png")

# Closed, the count goes.
A.key("ctrl+End")
A.key("Left", "Left", "Left", "Left")
A.type_text("</b>")
got = wait_for(lambda r: "problem" not in r)
check("problem" not in got and got.endswith("LF"), f"closing the tag takes the count away (got {got!r})")

# Unclosed again, then checking switched off: no count, and the choice is remembered.
A.type_text("<i>")
got = wait_for(lambda r: r.endswith("problem") or r.endswith("problems"))
check("problem" in got, f"an unclosed <i> is counted (got {got!r})")
A.key("ctrl+shift+k")
got = wait_for(lambda r: "problem" not in r)
check("problem" not in got, f"Ctrl+Shift+K takes the marks and the count away (got {got!r})")
settings = read(ed.settings) or b""
check(b"[View]" in settings and b"Check HTML=0" in settings, f"the settings file says so (got {settings!r})")
check(read(page) == original, "the file on disk was not touched")
ed.kill()
finish()
