# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Custom tags in a real window: Ctrl+Z in a document opens the custom tags window, a
double-click on a row puts that row's tag into the document, and "New Tag" writes a slot of
the settings file through the add-tag dialog."""

import a11y as A
from e2e import Editor, check, finish, screenshot

SETTINGS = "[AbnormTags]\nTag1=<center></center>\n[NormTags]\nTag2=<hr>\n"

ed = Editor(settings_text=SETTINGS)
app = ed.app


def rows(list_acc):
    return A.find_all(list_acc, role="list item")


def double_click(acc):
    x, y, w, h = A.extents(acc)
    A.xdo("mousemove", "--sync", x + w // 2, y + h // 2)
    A.xdo("click", "--repeat", 2, "--delay", 60, 1)


def tool_in_front():
    """Ctrl+Z brings the custom tags window to the front: the main window's menu bar, without
    the document's Window menu, says it is the active one."""
    A.key("ctrl+z")
    A.wait_until(lambda: "Window" not in [A.name(m) for m in A.children(A.menu_bar(ed.main))],
                 what="the custom tags window in front")


A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="one document window")
text = ed.editor()
A.focus(text)
A.type_text("Hello")
A.key("shift+Home")

A.key("ctrl+z")
A.wait_until(lambda: "Custom Tags" in [t for t, _ in A.subwindows(app)], what="the custom tags window")
check(A.text(text) == "Hello", "Ctrl+Z opens the custom tags window instead of undoing")
upper = A.find(app, role="list", label="SelectedText Tags:")
lower = A.find(app, role="list", label="Normal Tags:")
check(len(rows(upper)) == 15 and len(rows(lower)) == 15, "both lists have fifteen rows")
check(A.name(rows(upper)[0]) == "<center></center>" and A.name(rows(lower)[1]) == "<hr>",
      "the rows show the tags of the settings file by slot")
screenshot("customtags-window.png")

# New Tag before any row is clicked asks for a row and opens no dialog.
A.click(A.find(app, role="push button", name="New Tag"))
box, title, msg = A.message_box(app)
screenshot("customtags-select-row.png")
check(title == "HTML Quillet" and "click a row" in msg, "New Tag without a row asks the user to select one")
check(not [w for r, t, w in A.windows(app) if t == "Add New Tag"], "and opens no add-tag dialog")
A.click(A.find(box, role="push button", name="re:&?OK"))
A.gone(app, role="alert")

double_click(rows(upper)[0])
check(A.wait_text(text, "<center>Hello</center>") == "<center>Hello</center>",
      "double-click on an upper row wraps the selection of the document")
A.type_text("!")
check(A.wait_text(text, "<center>Hello</center>!") == "<center>Hello</center>!",
      "the document is active again and typing goes on after the tag")

# The open window comes to the front again; a row of the lower list goes in at the caret.
tool_in_front()
double_click(rows(lower)[1])
check(A.wait_text(text, "<center>Hello</center>!<hr>") == "<center>Hello</center>!<hr>",
      "double-click on a lower row puts the normal tag in at the caret")
# The tag has gone in, so Ctrl+Z before it has been handled.
check([t for t, _ in A.subwindows(app)].count("Custom Tags") == 1, "Ctrl+Z again opens no second window")

# New Tag on the fourth lower row, written as a selected-text tag.
tool_in_front()
A.xclick(rows(lower)[3])
A.click(A.find(app, role="push button", name="New Tag"))
dialog = A.window(app, "Add New Tag")
A.click(A.find(dialog, role="radio button", name="SelectedText Tag"))
field = A.find(dialog, role="text", label="Now type in the tag itself. ")
A.focus(field)
A.type_text("<b></b>")
screenshot("customtags-addtag.png")
A.click(A.find(dialog, role="push button", name="Add Tag"))
check(A.gone(app, role="dialog", name="Add New Tag"), "Add Tag closes the dialog")


def stored():
    with open(ed.settings, encoding="latin-1") as f:
        return f.read()


A.wait_until(lambda: "<b></b>" in stored(), what="the new tag in the settings file")
lines = [l.strip() for l in stored().splitlines()]
section = lines.index("[AbnormTags]")
check("Tag4=<b></b>" in lines[section:], "the tag is written to AbnormTags as Tag4")

# Close and open again: the new tag is in the fourth row of the upper list.
A.click(A.find(app, role="push button", name="Close"))
A.wait_until(lambda: "Custom Tags" not in [t for t, _ in A.subwindows(app)], what="the window closed")
A.activate_window("^HTML Quillet")
A.focus(text)
A.key("ctrl+z")
A.wait_until(lambda: "Custom Tags" in [t for t, _ in A.subwindows(app)], what="the window again")
upper = A.find(app, role="list", label="SelectedText Tags:")
check(A.name(rows(upper)[3]) == "<b></b>", "after reopening the fourth upper row shows the new tag")

ed.kill()
finish()
