# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""A file whose first line is tens of thousands of characters long, in a real window: typing
at its end and Ctrl+S write the file back with nothing added inside the long line; the whole
text selected with the keyboard goes to the clipboard (Ctrl+C) and to the X selection exactly,
without a line break where the text box breaks the line up."""
import os
import subprocess
import tempfile
import time

import a11y as A
from e2e import Editor, check, finish, screenshot, read_bytes as read, wait_file

work = tempfile.mkdtemp(prefix="quillet-long-")
page = os.path.join(work, "min.html")
long_line = '<p class="x">Some words, <a href="page.html">a link</a> and <b>bold</b>.</p>' * 900
original = (long_line + "\r\nlast line").encode()
with open(page, "wb") as f:
    f.write(original)
as_text = (long_line + "\nlast line")


def selection(name):
    return subprocess.run(["xclip", "-o", "-selection", name], capture_output=True, text=True).stdout


ed = Editor(workdir=work, args=[page])
app = ed.app
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the file's window")
text = ed.editor()
A.focus(text)
screenshot("longlines-loaded.png")

# The whole text, selected from the keyboard, copied with Ctrl+C.
A.key("ctrl+Home")
A.key("ctrl+shift+End")
A.key("ctrl+c")
try:
    A.wait_until(lambda: selection("clipboard") == as_text, what="the long line on the clipboard")
except TimeoutError:
    pass
check(selection("clipboard") == as_text, "Ctrl+C copies the long line whole")
check(selection("primary") == as_text, "the X selection holds the long line whole")

# Typing at the end and saving: the long line is written back as it was read.
A.key("ctrl+End")
A.type_text("!")
A.key("ctrl+s")
check(wait_file(page, original + b"!"), "Ctrl+S writes the long line back unchanged")
screenshot("longlines-saved.png")

ed.kill()
finish()
