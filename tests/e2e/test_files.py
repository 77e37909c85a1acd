# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Opening and saving files through the real file dialogs: a typed path opens a new window
captioned with it, Ctrl+S writes the file back byte for byte, Save As adds ".html" to a name
without extension and replaces an existing file without asking, and a name that does not
exist opens nothing; the dialogs start in the folder of the window's file."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, file_dialog_enter, finish, screenshot, wait_file, read_bytes as read

work = tempfile.mkdtemp(prefix="quillet-files-")
page = os.path.join(work, "page.html")
original = b"<p>one</p>\r\n<p>caf\xc3\xa9</p>\r\n"
with open(page, "wb") as f:
    f.write(original)


def dialog_enter(app, title, path):
    """Types path into the shown file dialog's name field and presses Enter."""
    check(file_dialog_enter(app, title, path), f"the {title!r} dialog closes")


def editor_of(app, title):
    """The text box of the document window captioned title."""
    frame = dict(A.subwindows(app))[title]
    return A.find(frame, role="text", pred=A.editable)


def titles(app):
    return [t for t, _ in A.subwindows(app)]


ed = Editor(workdir=work)
app = ed.app

A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="one document window")

# Ctrl+O in a document, a typed path and Enter: a new window with the file's text.
A.key("ctrl+o")
dlg = A.window(app, "Open HTML File", role="dialog")
screenshot("files-open-dialog.png")
dialog_enter(app, "Open HTML File", page)
A.wait_until(lambda: len(A.subwindows(app)) == 2, what="a second window")
check(page in titles(app), "the loaded window is captioned with the file's full path")
text = editor_of(app, page)
check(A.wait_text(text, "<p>one</p>\n<p>café</p>\n") == "<p>one</p>\n<p>café</p>\n",
      "the file's text is in the new window")
screenshot("files-loaded.png")

# Ctrl+S writes it back, line ends and all, without a dialog.
A.focus(text)
A.key("ctrl+End")
A.type_text("X")
A.key("ctrl+s")
check(wait_file(page, original + b"X"), "Ctrl+S writes the text back with its CR LF line ends")
check(not [w for r, t, w in A.windows(app) if r in ("dialog", "alert")], "Ctrl+S shows no dialog")

# Save As with a name without extension adds ".html". The dialog starts in the folder of the
# window's file, not in the program's working folder.
A.activate_menu(app, "File/Save File As")
dlg = A.window(app, "Save HTML File", role="dialog")
listed = A.wait_until(lambda: A.find_all(dlg, name="page.html", showing=True), what="the file's folder listed")
check(listed and os.path.realpath(os.getcwd()) != os.path.realpath(work),
      "Save As starts in the folder of the window's file")
screenshot("files-save-dialog.png")
dialog_enter(app, "Save HTML File", os.path.join(work, "saved"))
saved = os.path.join(work, "saved.html")
check(wait_file(saved, original + b"X"), "Save As adds .html to a name typed without extension")
A.wait_until(lambda: saved in titles(app), what="caption is the saved path")
check(saved in titles(app), "Save As captions the window with the new path")

# Save As onto an existing file replaces it without a question.
other = os.path.join(work, "other.html")
with open(other, "wb") as f:
    f.write(b"old contents")
A.activate_menu(app, "File/Save File As")
A.window(app, "Save HTML File", role="dialog")
dialog_enter(app, "Save HTML File", other)
check(wait_file(other, original + b"X"), "Save As onto an existing file replaces it")
check(not [w for r, t, w in A.windows(app) if r == "alert"], "no question before replacing")
A.wait_until(lambda: other in titles(app), what="caption is the replaced file")

# A typed name that does not exist opens nothing and says nothing.
before = len(A.subwindows(app))
A.activate_window("^HTML Quillet")
A.key("ctrl+o")
A.window(app, "Open HTML File", role="dialog")
dialog_enter(app, "Open HTML File", os.path.join(work, "nothere.html"))
A.gone(app, role="dialog", name="Open HTML File")
# The file dialog comes again only once the name has been dealt with and no message waits.
A.activate_window("^HTML Quillet")
A.key("ctrl+o")
A.window(app, "Open HTML File", role="dialog")
check(len(A.subwindows(app)) == before, "a name that does not exist opens no window")
check(not [w for r, t, w in A.windows(app) if r == "alert" or (r == "dialog" and t != "Open HTML File")],
      "and shows no message")
A.key("Escape")
A.gone(app, role="dialog", name="Open HTML File")
screenshot("files-end.png")

ed.kill()
finish()
