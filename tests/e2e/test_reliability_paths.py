# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The real program given strange file names on its command line: each opens in a window
captioned with its path, Ctrl+S writes it back, nothing in a name is run, and a name that is
not UTF-8 opens nothing and crashes nothing."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish

work = tempfile.mkdtemp(prefix="quillet-rel-paths-")
names = ["with  space.html", "$(touch PWNED).html", "`touch PWNED`.html", "q\"uo'te;touch PWNED&.html",
         "-dash.html", "日本語 €.html"]
deep = work
while 4000 - len(deep) - 1 > 250:
    deep = os.path.join(deep, "d" * 150)
os.makedirs(deep)
paths = [os.path.join(work, n) for n in names]
paths.append(os.path.join(deep, "x" * (4000 - len(deep) - 1)))
for i, p in enumerate(paths):
    with open(p, "wb") as f:
        f.write(b"<p>file %d</p>\r\n" % i)

ed = Editor(workdir=work, args=("--", *paths))
A.wait_until(lambda: len(A.subwindows(ed.app)) == len(paths), timeout=30, what="every file in a window")
titles = [t for t, _ in A.subwindows(ed.app)]
for p in paths:
    check(p in titles, f"{p[-40:]!r} opens captioned with its path")
check(len(paths[-1]) == 4000, "one path is 4000 characters long")
# Ctrl+S in the active window writes its file back unchanged.
title, frame = A.subwindows(ed.app)[-1]
A.focus(A.find(frame, role="text", pred=A.editable))
A.key("ctrl+s")
check(ed.alive(), "Ctrl+S on a strange path: the program goes on")
with open(title, "rb") as f:
    check(f.read().startswith(b"<p>file "), "the file is written back")
check(not any("PWNED" in files for _, _, files in os.walk(work)), "nothing in a name was run")
ed.kill()

# A name that is not UTF-8: no window, no crash.
raw = os.path.join(os.fsencode(work), b"bad-\xff\xfe.html")
with open(raw, "wb") as f:
    f.write(b"raw")
ed = Editor(workdir=work, args=(raw,))
A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="a new document window")
check(ed.alive() and len(A.subwindows(ed.app)) == 1, "a name that is not UTF-8 opens no window")
with open(raw, "rb") as f:
    check(f.read() == b"raw", "the file with that name is untouched")
ed.kill()
finish()
