# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Every shortcut of the document window's menu bar, pressed as real keys in a real window,
reaches its own menu item: tag keys change the text, dialog keys open their dialog."""
import time

import a11y as A
from e2e import Editor, check, finish

ed = Editor()
app = ed.app

# The main window's own keys: Ctrl+L loads a file, Ctrl+Y opens the options.
for keys, title in (("ctrl+l", "Open HTML File"), ("ctrl+y", "Options")):
    A.activate_window("^HTML Quillet")
    A.key(keys)
    dlg = A.window(app, title, role="dialog", timeout=5)
    A.click(A.find(dlg, role="push button", name="re:&?Cancel"))
    check(A.gone(app, role="dialog", name=title, showing=True), f"{keys} in the main window opens {title}")
check(A.subwindows(app) == [], "no document window opened")

A.activate_window("^HTML Quillet")
A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="one document window")
text = ed.editor()
A.focus(text)

# Tag keys, each pressed with nothing selected: the tags go in at the caret, one after another.
tag_keys = [
    ("ctrl+t", "<title></title>"), ("ctrl+h", "<hr>"), ("ctrl+l", "<br>"), ("ctrl+p", "<p>"),
    ("ctrl+n", "<center></center>"), ("F5", "<h1></h1>"), ("F6", "<h2></h2>"), ("F7", "<h3></h3>"),
    ("F8", "<h4></h4>"), ("F9", "<h5></h5>"), ("ctrl+b", "<b></b>"), ("ctrl+i", "<i></i>"),
    ("ctrl+u", "<u></u>"),
]
want = ""
for keys, tag in tag_keys:
    A.key("ctrl+End")
    A.key(keys)
    want += tag
    check(A.wait_text(text, want) == want, f"{keys} inserts {tag}")

# Dialog keys: each opens its own dialog, which Cancel closes again.
dialog_keys = [
    ("ctrl+F2", "Document Setup", "Cancel"), ("ctrl+d", "Form Maker", "Cancel"),
    ("ctrl+e", "List Maker", "Cancel"), ("ctrl+f", "URL Maker", "Cancel"),
    ("ctrl+g", "Insert Inline Graphic", "Cancel"), ("ctrl+y", "Options", "Cancel"),
]
for keys, title, button in dialog_keys:
    A.activate_window("^HTML Quillet")
    A.focus(text)
    A.key(keys)
    try:
        dlg = A.window(app, title, role="dialog", timeout=5)
        A.click(A.find(dlg, role="push button", name=button))
        check(A.gone(app, role="dialog", name=title, showing=True), f"{keys} opens {title}")
    except Exception as e:  # noqa: BLE001 - report and go on with the next key
        check(False, f"{keys} opens {title} ({e})")

# Ctrl+Z opens the custom tags window instead of undoing.
A.activate_window("^HTML Quillet")
A.focus(text)
A.key("ctrl+z")
titles = lambda: [t for t, _ in A.subwindows(app)]
check(A.wait_until(lambda: "Custom Tags" in titles(), what="custom tags window"), "Ctrl+Z opens Custom Tags")
check(A.text(text) == want, "Ctrl+Z undoes nothing")

# Ctrl+S on an untitled window asks for a name; cancelling leaves the caption "Untitled".
A.activate_window("^HTML Quillet")
A.focus(text)
A.key("ctrl+s")
save = A.window(app, "Save HTML File", role="dialog", timeout=5)
check(save is not None, "Ctrl+S on an untitled window opens the save dialog")
A.click(A.find(save, role="push button", name="re:&?Cancel"))
A.gone(app, role="dialog", name="Save HTML File", showing=True)
check(titles().count("Untitled") == 1, "cancelling the save leaves the caption Untitled")
ed.kill()
finish()
