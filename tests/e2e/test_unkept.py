# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Unsaved text that cannot be kept on the disk, in a real window: with the program's data
folder taken by a file (so neither the recovery folder nor the closed documents can be made),
a document window says at once in a line at its bottom that its text is not kept, naming it
and why; Ctrl+W and Quit then ask before that text is lost, No (the default) keeps the window
and Yes lets it go."""
import os

import a11y as A
from e2e import Editor, check, finish, screenshot

DATA = os.path.join(os.environ["XDG_DATA_HOME"], "quillet")
os.makedirs(os.path.dirname(DATA), exist_ok=True)
with open(DATA, "w") as f:
    f.write("a file where the program's folder would be\n")


def warning(app):
    found = A.find_all(app, role="label", name="re:(?s)The unsaved text of.*")
    return [A.name(l) for l in found if A.is_showing(l)]


def question(app):
    box, title, msg = A.message_box(app)
    return box, title, msg


ed = Editor()
app = ed.app
A.activate_menu(app, "File/New File")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="a new document window")
A.type_text("<p>nowhere to keep this</p>")
A.wait_until(lambda: warning(app), what="the warning line")
shown = warning(app)
check(len(shown) == 1 and '"Untitled"' in shown[0], "the window says at once that its text is not kept")
check(len(shown) == 1 and DATA in shown[0], "the warning says why: the folder cannot be made")
screenshot("unkept-warning.png")

# Ctrl+W asks; No keeps the window and its text.
A.focus(ed.editor())
A.key("ctrl+w")
box, title, msg = question(app)
screenshot("unkept-close-question.png")
check(title == "HTML Quillet", "the question is captioned HTML Quillet")
check('"Untitled"' in msg and "cannot be kept on disk" in msg, "the question names the document and why")
A.key("Return")  # the default answer: No
A.gone(app, role="alert")

# Quit asks the same after the quit question; No keeps the program running.
A.activate_window("^HTML Quillet")
A.key("ctrl+q")
box, title, msg = question(app)
# The quit question comes after No has been handled.
check(len(A.subwindows(app)) == 1, "No keeps the window open")
check(A.text(ed.editor()) == "<p>nowhere to keep this</p>", "and its text")
check("Do you want to quit" in msg, "the quit question comes first")
A.click(A.find(box, role="push button", name="re:&?Yes"))
A.gone(app, role="alert")
box, title, msg = question(app)
check('"Untitled"' in msg and "quits" in msg, "then Quit asks about the text it would lose")
A.click(A.find(box, role="push button", name="re:&?No"))
A.gone(app, role="alert")

# Ctrl+W, Yes: the window goes.
A.focus(ed.editor())
A.key("ctrl+w")
box, title, msg = question(app)
# The question comes only from a program still running with the window after No.
check(ed.alive() and len(A.subwindows(app)) == 1, "No keeps the program and the window")
A.click(A.find(box, role="push button", name="re:&?Yes"))
A.wait_until(lambda: len(A.subwindows(app)) == 0, what="Yes closes the window")
check(len(A.subwindows(app)) == 0, "Yes closes the window")
ed.kill()
os.remove(DATA)
finish()
