# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The toolbar in a real window: real clicks on picture buttons wrap the selection, the
release after dragging off a button still reaches it (mouse capture), the right button works
as the left, the status bar follows the pointer, and the tooltips name the keys of the menu bar
in use. Leaves a picture of the toolbar."""
import subprocess
import time

import a11y as A
from e2e import Editor, check, finish, screenshot

ed = Editor()
app = ed.app
DEFAULT = "HTML Quillet 4.0 by Vantrel.  Press F1 for help."
button, status, centre = ed.button, ed.status, A.centre


def wait_status(want, timeout=3.0):
    return A.wait_value(status, want, timeout)


def tooltip_over(caption):
    """The tooltip shown while the pointer rests on a toolbar button."""
    x, y = centre(button(caption))
    A.xdo("mousemove", "--sync", x + 3, y + 3)
    A.xdo("mousemove", "--sync", x, y)
    tip = A.find(app, role="tool tip", showing=True, timeout=5)
    got = A.name(tip) or A.text(tip)
    A.xdo("mousemove", "--sync", x, y + 200)
    A.gone(app, role="tool tip", showing=True, timeout=5)
    return got


# The tooltips name the keys of the menu bar in use: the main window's Ctrl+N is New File.
got = tooltip_over("Center")
check(got == "Center - Centers the selected text", f"with the main window's menu bar Center's tooltip names no key: {got!r}")
A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="one document window")
got = tooltip_over("Center")
check(got == "Center - Centers the selected text  (Ctrl+N)",
      f"with a document window's menu bar Center's tooltip names its Ctrl+N: {got!r}")
text = ed.editor()
A.focus(text)
A.type_text("say Hello")
A.key("ctrl+shift+Left")

# A real click on the bold picture button.
bold = button("Bold")
A.xclick(bold)
check(A.wait_text(text, "say <b>Hello</b>") == "say <b>Hello</b>", "a click on the bold button wraps the selected word")

# Press on underline, drag into the document, release there: the command still runs.
A.set_text(text, "World")
A.focus(text)
A.key("ctrl+End")
A.key("shift+Home")
underline = button("Underline")
x, y = centre(underline)
A.xdo("mousemove", "--sync", x, y)
A.xdo("mousedown", 1)
tx, ty = centre(text)
A.xdo("mousemove", "--sync", tx, ty)
# A held button keeps its pressed look off it too (a release anywhere runs it) and holds the
# pointer, so nothing shows that it has seen the pointer go.
time.sleep(0.2)
check(A.text(text) == "World", "nothing runs while the button is held")
A.xdo("mouseup", 1)
check(A.wait_text(text, "<u>World</u>") == "<u>World</u>", "release after dragging off the button runs its command")

# The right mouse button works as the left and opens no menu.
A.focus(text)
A.key("ctrl+a")
A.xclick(button("Italic"), button=3)
check(A.wait_text(text, "<i><u>World</u></i>") == "<i><u>World</u></i>", "a right click on the italic button wraps the selection")

# Hints follow the pointer: a button's hint, kept over the document, cleared over the toolbar.
hint = "Header 3 - Makes the selected text a Header 3 size"
x, y = centre(button("Header 3"))
A.xdo("mousemove", "--sync", x, y)
check(wait_status(hint) == hint, "hovering header3 shows its hint")
A.xdo("mousemove", "--sync", tx, ty)
# A key after the move, with a sign (the caret goes to the start): then the move has been seen.
A.key("ctrl+Home")
A.wait_value(ed.readout, lambda r: r.startswith("Ln 1, Col 1 "))
check(status() == hint, "moving straight into the document keeps the hint")
bx, by, bw, bh = A.extents(bold)
A.xdo("mousemove", "--sync", bx + bw // 2, by + bh + 4)
check(wait_status(DEFAULT) == DEFAULT, "moving onto the toolbar background restores the default text")

# The toolbar's picture, whole screen and the strip alone.
x, y = centre(button("Header 3"))
A.xdo("mousemove", "--sync", x, y)
wait_status(hint)
path = screenshot("toolbar-window.png")
mx, my, mw, mh = A.extents(ed.main)
dx, dy, dw, dh = A.extents(button("Document Setup"))
cx, cy, cw, ch = A.extents(button("Custom Tags"))
strip = path.replace("toolbar-window.png", "toolbar.png")
size = f"{cx + cw + dx - 2 * mx}x{dy + dh + dx - mx + 8 - my}"
subprocess.run(["convert", path, "-crop", f"{size}+{mx}+{my}", "+repage", strip], check=False)

ed.kill()
finish()
