# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""A file with mixed line ends, edited by real keys in a real window: a selection from one line
into the next deleted, then undone with Alt+Backspace and redone with Ctrl+Shift+Z, and Enter
inside a line; each Ctrl+S writes every line with its own line end."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot, wait_file, read_bytes as read

work = tempfile.mkdtemp(prefix="quillet-lineends-")
page = os.path.join(work, "mixed.html")
original = b"ab\r\ncd\ne\rf"
with open(page, "wb") as f:
    f.write(original)


def saved(want, timeout=5.0):
    """Ctrl+S, then whether the file comes to hold want."""
    A.key("ctrl+s")
    if wait_file(page, want, timeout):
        return True
    print("file holds", read(page))
    return False


ed = Editor(workdir=work, args=[page])
app = ed.app
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the file's window")
A.focus(ed.editor())

# From after "a" to after "c", across the CR LF: Delete leaves "ad" with the LF of line 2.
A.key("ctrl+Home")
A.key("Right")
A.key("shift+Down")
A.key("Delete")
edited = b"ad\ne\rf"
check(saved(edited), "Delete across a line end saves the second line's own end")
screenshot("lineends-deleted.png")
A.key("alt+BackSpace")
check(saved(original), "undo brings the first line back with its own CR LF")
A.key("ctrl+shift+z")
check(saved(edited), "redo gives the deleted text's result again")

# Enter after "d": "d" takes the document's new-line end (CR LF), the line's LF stays at its end.
A.key("ctrl+Home")
A.key("End")
A.key("Return")
A.type_text("X")
broken = b"ad\r\nX\ne\rf"
check(saved(broken), "Enter inside a line leaves the line its own end after its second half")
screenshot("lineends-enter.png")

ed.kill()
finish()
