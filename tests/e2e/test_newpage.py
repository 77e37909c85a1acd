# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Ctrl+Shift+N with real keys: from the main window with no document open, and from a document
window, it opens a new Untitled window holding the HTML5 page skeleton with the caret in its
title; what is typed goes into the title, and Save File As writes exactly the skeleton's bytes
with LF line ends."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, file_dialog_enter, finish, screenshot, wait_file

SKELETON = ("<!DOCTYPE html>\n"
            "<html lang=\"en\">\n"
            "<head>\n"
            "<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title></title>\n"
            "</head>\n"
            "<body>\n"
            "\n"
            "</body>\n"
            "</html>\n")

work = tempfile.mkdtemp(prefix="quillet-newpage-")
ed = Editor(workdir=work)
app = ed.app


def titles():
    return [t for t, _ in A.subwindows(app)]


# From the main window, no document window open.
A.key("ctrl+shift+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the new page's window")
check(titles() == ["Untitled"], "the new page's window is Untitled")
text = ed.editor()
check(A.wait_text(text, SKELETON) == SKELETON, "the window holds the HTML5 skeleton")
A.type_text("Roses")
titled = SKELETON.replace("<title></title>", "<title>Roses</title>")
check(A.wait_text(text, titled) == titled, "typing goes in between <title> and </title>")
screenshot("newpage.png")

# Save File As writes the text with its LF line ends.
A.activate_menu(app, "File/Save File As")
path = os.path.join(work, "roses.html")
file_dialog_enter(app, "Save HTML File", path)
check(wait_file(path, titled.encode()), "the saved file holds the skeleton with LF line ends and the title")

# From a document window: another new page, the first window left as it is.
A.focus(ed.editor())
A.key("ctrl+shift+n")
A.wait_until(lambda: len(A.subwindows(app)) == 2, what="a second window")
check(titles().count("Untitled") == 1 and path in titles(), "the second page opens Untitled beside the saved one")
second = A.find(dict(A.subwindows(app))["Untitled"], role="text", pred=A.editable)
check(A.wait_text(second, SKELETON) == SKELETON, "the second page holds the skeleton")
A.type_text("Tulips")
want = SKELETON.replace("<title></title>", "<title>Tulips</title>")
check(A.wait_text(second, want) == want, "its caret is in its title too")

ed.kill()
finish()
