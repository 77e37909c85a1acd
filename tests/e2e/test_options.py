# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The options dialog in a real window: Ctrl+Y opens it on "General"; unticking "Toolbar
Visible" on "Viewing Options" and pressing OK hides the toolbar strip at once and stores
"Toolbar Visible=0" in the settings file."""
import time

import a11y as A
from e2e import Editor, check, finish, screenshot

ed = Editor(settings_text="[Main]\r\nText Bold=0\r\nToolbar Visible=1\r\nStatus Bar Visible=1\r\n")
app = ed.app


def central():
    return next(c for c in A.children(ed.main) if A.role(c) == "filler")


def toolbar_showing():
    """The toolbar strip is the filler above the document area; hidden, it leaves the tree."""
    for c in A.children(central()):
        if A.role(c) == "filler" and A.is_showing(c):
            return True
    return False


def area_top():
    return A.extents(A.find(ed.main, role="layered pane"))[1]


check(toolbar_showing(), "the toolbar strip is shown at start")
top_with_toolbar = area_top()
screenshot("options-before.png")

A.key("ctrl+y")
dlg = A.window(app, "Options", role="dialog")
tabs = A.find(dlg, role="page tab list")
check(A.current_tab(tabs) == "General", "the dialog opens on General")
check(A.is_showing(A.find(dlg, role="check box", name="Font Bold")), "General shows Font Bold")
check(A.text(A.find(dlg, role="text", label="Font Size:")) == "", "Font Size shows the stored (missing) size")
screenshot("options-general.png")
A.click(A.find(dlg, role="page tab", name="Viewing Options"))
box = A.find(dlg, role="check box", name="Toolbar Visible", showing=True)
check(A.is_checked(box), "Toolbar Visible is ticked from the file")
screenshot("options-dialog.png")
A.click(box)
A.wait_until(lambda: not A.is_checked(box), what="Toolbar Visible unticked")
A.click(A.find(dlg, role="push button", name="OK"))
A.gone(app, role="dialog", name="Options")

A.wait_until(lambda: not toolbar_showing(), what="toolbar strip hidden")
check(not toolbar_showing(), "OK hides the toolbar strip")
A.wait_until(lambda: area_top() < top_with_toolbar, what="document area moved up")
check(area_top() < top_with_toolbar, "the document area takes the toolbar's place")
check(A.find(ed.main, role="status bar", showing=True) is not None, "the status bar stays shown")
screenshot("options-after.png")

with open(ed.settings, "rb") as f:
    data = f.read()
check(b"Toolbar Visible=0\r\n" in data, "the file says Toolbar Visible=0")
check(data == b"[Main]\r\nText Bold=0\r\nToolbar Visible=0\r\nStatus Bar Visible=1\r\nText Size=\r\n"
      b"[Files]\r\nFileAmt=\r\n", "OK rewrote the five keys in place")

ed.kill()
finish()
