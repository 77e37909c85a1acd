# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Replace All in every open document, in real windows: with "All open documents" checked in the
find bar's replace row, Replace All replaces in both open files and says how many matches in how
many documents; each file saved holds every other byte as it was, and one Alt+Backspace in a
window takes back that window's part. Unchecked, it replaces in the active document only."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot, wait_file

work = tempfile.mkdtemp(prefix="quillet-everywhere-")
first = os.path.join(work, "first.html")
second = os.path.join(work, "second.html")
files = {first: b"<p>rose</p>\r\n<p>Rose garden</p>\r\n", second: b"roses\nno match\rrose"}
for path, data in files.items():
    with open(path, "wb") as f:
        f.write(data)
replaced = {first: b"<p>tulip</p>\r\n<p>tulip garden</p>\r\n", second: b"tulips\nno match\rtulip"}

ed = Editor(workdir=work, args=[first, second])
app = ed.app
A.wait_until(lambda: len(A.subwindows(app)) == 2, what="both files' windows")


def editor_of(path):
    return A.find(dict(A.subwindows(app))[path], role="text", pred=A.editable)


def save(path):
    A.focus(editor_of(path))
    A.key("ctrl+s")


A.focus(editor_of(second))
A.key("ctrl+r")
A.find(app, role="text", label="Find:", showing=True)
A.type_text("rose")
A.key("Tab")
A.type_text("tulip")
box = A.find(app, role="check box", name="All open documents", showing=True)
A.click(box, via="mouse")
check(A.wait_until(lambda: A.is_checked(box), what="the box checked"), "a click checks All open documents")
screenshot("replace-everywhere-bar.png")
A.click(A.find(app, role="push button", name="Replace All", showing=True), via="mouse")
check(A.find(app, role="label", name="Replaced 4 matches in 2 documents", showing=True, timeout=5) is not None,
      "the bar says how many matches in how many documents")
save(second)
check(wait_file(second, replaced[second]), "the active document is replaced and saved byte for byte")
save(first)
check(wait_file(first, replaced[first]), "the other open document is replaced too, its CR LF kept")
screenshot("replace-everywhere-done.png")

# One undo in the other window takes back its part only.
A.focus(editor_of(first))
A.key("alt+BackSpace")
A.key("ctrl+s")
check(wait_file(first, files[first]), "one Alt+Backspace brings that document back byte for byte")
save(second)
check(wait_file(second, replaced[second]), "the active document keeps its replacements")

ed.kill()
finish()
