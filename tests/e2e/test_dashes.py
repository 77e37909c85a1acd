# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""File names that look like Qt's own options: after "--" each one is opened as a file, and
Qt obeys none of them (no right-to-left layout, no style sheet)."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot

work = tempfile.mkdtemp(prefix="quillet-dashes-")
names = ["-reverse", "-stylesheet", "-style=windows"]
for n in names:
    with open(os.path.join(work, n), "w") as f:
        f.write("<p>file %s</p>" % n)
os.chdir(work)

ed = Editor(args=["--", *names], workdir=work)
titles = A.wait_until(lambda: (lambda t: t if len(t) == len(names) else None)(
    sorted(t for t, _ in A.subwindows(ed.app))), timeout=10, what="three document windows")
check(titles == sorted(os.path.join(work, n) for n in names),
      f"every name after -- opens as a file ({titles})")
check(A.text(ed.editor()).startswith("<p>file -"), "the active window holds its file's text")
# Right to left would put the first menu at the right end of the menu bar.
bar = A.menu_bar(ed.main)
items = [c for c in A.children(bar) if A.role(c) in ("menu item", "menu")]
xs = [c.get_extents(A.Atspi.CoordType.SCREEN).x for c in items]
check(len(xs) >= 2 and xs == sorted(xs), f"the menu bar reads left to right (menus at x={xs})")
screenshot("dashes.png")
ed.kill()
finish()
