# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The tag-builder dialog in a real window: a link from the selected word, a form element and
a body tag, built with real clicks and typing; Enter and Escape press no button."""
import a11y as A
from e2e import Editor, check, finish, screenshot

ed = Editor()
app = ed.app


def dialog(title):
    return A.window(app, title, role="dialog")


def closed(title):
    return A.gone(app, role="dialog", name=title, showing=True)


def type_into(dlg, label, text):
    box = A.find(dlg, label=label, showing=True, pred=lambda a: A.role(a) in ("combo box", "text"))
    A.focus(box)
    A.key("ctrl+a")
    A.type_text(text)
    return box


A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="one document window")
text = ed.editor()
A.focus(text)
A.type_text("Visit Home")
A.key("ctrl+shift+Left")

# Link: the selected word becomes the link to protocol + server + directory + file.
A.key("ctrl+f")
dlg = dialog("URL Maker")
protocol = A.find(dlg, role="combo box", label="Protocol:")
check(A.choose(protocol, "http://") == "http://", "http:// picked from the protocol list")
type_into(dlg, "Server:", "A/")
type_into(dlg, "Directory:", "B/")
file_box = type_into(dlg, "File Name:", "C.html")


def key_handled_in(box, text):
    """Whether a key typed after the last one still lands in box: the key before it has been
    handled, and the dialog is still there to take keys."""
    A.type_text("x")
    try:
        A.wait_text(box, text + "x")
    except (TimeoutError, A.GLib.Error):
        return False
    A.key("BackSpace")
    A.wait_text(box, text)
    return True


A.key("Return")   # remembers the file name; presses no button
check(key_handled_in(file_box, "C.html") and A.find_all(app, role="dialog", name="URL Maker", showing=True) != [],
      "Enter in a history box keeps the dialog open")
A.key("Escape")
check(key_handled_in(file_box, "C.html") and A.find_all(app, role="dialog", name="URL Maker", showing=True) != [],
      "Escape does not close the dialog")
screenshot("builder-link.png")
A.click(A.find(dlg, role="push button", name="OK"))
check(closed("URL Maker"), "OK closes the dialog")
want = 'Visit <a href="http://A/B/C.html">Home</a>'
check(A.wait_text(text, want) == want, "the selected word becomes the link")
with open(ed.settings, encoding="utf-8", errors="replace") as f:
    ini = f.read()
check("Server5=A/" in ini and "Dir5=B/" in ini, "OK saves the server and directory history")
check("File4=C.html" in ini and "File5=C.html" in ini, "Enter and OK each remember the file name")

# A form element: a checkbox with its name and value.
A.activate_window("^HTML Quillet")
A.focus(text)
A.key("ctrl+End")
A.key("ctrl+d")
dlg = dialog("Form Maker")
A.click(A.find(dlg, role="radio button", name="Form Element:"))
A.click(A.find(dlg, role="radio button", name="Checkbox", showing=True))
type_into(dlg, "Variable Name:", "agree")
type_into(dlg, "Variable Value:", "yes")
screenshot("builder-form.png")
A.click(A.find(dlg, role="push button", name="OK"))
check(closed("Form Maker"), "OK closes the form maker")
want += '<input type=checkbox name="agree" value="yes">'
check(A.wait_text(text, want) == want, "the checkbox element is written at the caret")

# A body tag: single background colour and the three text colours.
A.activate_window("^HTML Quillet")
A.focus(text)
A.key("ctrl+End")
A.key("ctrl+F2")
dlg = dialog("Document Setup")
A.click(A.find(dlg, role="radio button", name="Single Color:"))
background = A.find(dlg, role="combo box", showing=True, index=0)
A.choose(background, "Blue")
A.choose(A.find(dlg, role="combo box", label="Text Color:"), "White")
A.choose(A.find(dlg, role="combo box", label="Unvisited Links:"), "Yellow")
A.choose(A.find(dlg, role="combo box", label="Visited Links:"), "Red")
screenshot("builder-docsetup.png")
A.click(A.find(dlg, role="push button", name="OK"))
check(closed("Document Setup"), "OK closes document setup")
want += "<body bgcolor=#0000FF text=#FFFFFF link=#FFFF00 vlink=#FF0000>"
check(A.wait_text(text, want) == want, "the body tag is written with the chosen colours")

# Cancel writes nothing; the list maker shows its own frame.
A.activate_window("^HTML Quillet")
A.focus(text)
A.key("ctrl+e")
dlg = dialog("List Maker")
A.click(A.find(dlg, role="radio button", name="Start List"))
A.click(A.find(dlg, role="radio button", name="Numbered List", showing=True))
screenshot("builder-list.png")
A.click(A.find(dlg, role="push button", name="Cancel"))
check(closed("List Maker"), "Cancel closes the list maker")
# The dialog is gone, so its button's handler, which would write, has run.
check(A.text(text) == want, "Cancel writes nothing")

# Inline graphic mode shows the border options and the alternative text; Cancel again.
A.activate_window("^HTML Quillet")
A.key("ctrl+g")
dlg = dialog("Insert Inline Graphic")
check(A.is_checked(A.find(dlg, role="radio button", name="Border", showing=True)), "Border is selected at first")
A.find(dlg, role="text", label="Alternative Text:", showing=True)
screenshot("builder-graphic.png")
A.click(A.find(dlg, role="push button", name="Cancel"))
check(closed("Insert Inline Graphic"), "Cancel closes the inline graphic dialog")
check(not A.find_all(app, role="alert"), "no message box was shown")

ed.kill()
finish()
