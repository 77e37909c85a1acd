# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Indenting with real keys in a real window, in a file with mixed line ends: Tab over two
selected lines indents both (the selection ending at the start of a third leaves it), pressed
again indents them again, Shift+Tab takes one tab off, one Alt+Backspace takes back one press;
Shift+Tab without a selection outdents the caret's line; Enter after an indented line starts the
new line with its blanks. Each Ctrl+S writes every line with its own line end."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot, wait_file, read_bytes as read

work = tempfile.mkdtemp(prefix="quillet-indenting-")
page = os.path.join(work, "list.html")
with open(page, "wb") as f:
    f.write(b"<ul>\r\n<li>a</li>\n<li>b</li>\r\n</ul>\r\n")


def saved(want, what, timeout=5.0):
    """Ctrl+S, then checks that the file comes to hold want."""
    A.key("ctrl+s")
    wait_file(page, want, timeout)
    if read(page) != want:
        print("file holds", read(page))
    check(read(page) == want, what)


ed = Editor(workdir=work, args=[page])
app = ed.app
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the file's window")
text = ed.editor()
A.focus(text)

# Lines 2 and 3 selected with Shift+Down from the start of line 2: Tab indents those two.
A.key("ctrl+Home")
A.key("Down")
A.key("shift+Down")
A.key("shift+Down")
A.key("Tab")
saved(b"<ul>\r\n\t<li>a</li>\n\t<li>b</li>\r\n</ul>\r\n", "Tab indents the two selected lines, line ends kept")
screenshot("indenting-tab.png")
A.key("Tab")
saved(b"<ul>\r\n\t\t<li>a</li>\n\t\t<li>b</li>\r\n</ul>\r\n", "Tab again indents the same two lines again")
A.key("shift+Tab")
saved(b"<ul>\r\n\t<li>a</li>\n\t<li>b</li>\r\n</ul>\r\n", "Shift+Tab takes one tab off each")
A.key("alt+BackSpace")
saved(b"<ul>\r\n\t\t<li>a</li>\n\t\t<li>b</li>\r\n</ul>\r\n", "one undo takes back one Shift+Tab")
check(A.text(text) == "<ul>\n\t\t<li>a</li>\n\t\t<li>b</li>\n</ul>\n", "the text box shows the same text")

# Shift+Tab with only a caret: its line loses one tab.
A.key("ctrl+Home")
A.key("Down")
A.key("End")
A.key("shift+Tab")
saved(b"<ul>\r\n\t<li>a</li>\n\t\t<li>b</li>\r\n</ul>\r\n", "Shift+Tab without a selection outdents the caret's line")

# Enter at the end of the indented line: the new line starts with its tab; typing goes on there.
A.key("End")
A.key("Return")
A.type_text("<li>c</li>")
saved(b"<ul>\r\n\t<li>a</li>\r\n\t<li>c</li>\n\t\t<li>b</li>\r\n</ul>\r\n",
      "Enter starts the new line with the blanks of the line it was pressed in")
screenshot("indenting-enter.png")

ed.kill()
finish()
