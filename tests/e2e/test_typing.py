# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Typing HTML by hand with real keys: "</" closes the open element (one undo takes only the
added name), the completion list opens at the caret while a name is typed without taking the
focus (Return and Tab accept, Escape closes, Return without a list is a new line), Ctrl+Shift+M
goes to the partner tag and back, an end tag typed in full goes over what "</" added, and
Ctrl+S writes exactly what was typed."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot, wait_file, read_bytes as read

work = tempfile.mkdtemp(prefix="quillet-typing-")
page = os.path.join(work, "typed.html")
with open(page, "wb") as f:
    f.write(b"")

ed = Editor(workdir=work, args=[page])
app = ed.app
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the file's window")
box = ed.editor()
A.focus(box)


def shown_list():
    """The completion list while it is shown, else None."""
    found = A.find_all(app, name="Completions", pred=A.is_showing)
    return found[0] if found else None


def text_is(want, timeout=3.0):
    if A.wait_value(lambda: A.text(box), want, timeout) == want:
        return True
    print("text is", repr(A.text(box)))
    return False


def saved(want, timeout=5.0):
    A.key("ctrl+s")
    if wait_file(page, want, timeout):
        return True
    print("file holds", read(page))
    return False


# "</" after a list item, then after the list.
A.type_text("<ul>\n<li>Roses")
A.type_text("</")
check(text_is("<ul>\n<li>Roses</li>"), '"</" closes the open list item')
A.type_text("\n</")
check(text_is("<ul>\n<li>Roses</li>\n</ul>"), '"</" on the next line closes the list')
A.key("alt+BackSpace")
check(text_is("<ul>\n<li>Roses</li>\n</"), "one undo takes only the added name and '>'")
A.type_text("ul>")
check(text_is("<ul>\n<li>Roses</li>\n</ul>"), "typing '>' adds no closing tag")

# The completion list: opens on a name, keeps the focus in the text box, Return accepts.
A.type_text("\n<blockq")
# Each list is waited for once the text holds all that was typed, so that it is the list for it.
text_is("<ul>\n<li>Roses</li>\n</ul>\n<blockq")
A.wait_until(lambda: shown_list() is not None, what="the completion list")
check(A.is_focused(box), "the text box keeps the focus while the list is shown")
screenshot("typing-list.png")
A.key("Return")
check(text_is("<ul>\n<li>Roses</li>\n</ul>\n<blockquote"), "Return puts in the rest of the element's name")
check(shown_list() is None, "the list closes when an entry is accepted")
A.type_text(">")

# An attribute: the rest of its name and ="" with the caret between the quotes.
A.type_text("<a hr")
text_is("<ul>\n<li>Roses</li>\n</ul>\n<blockquote><a hr")
A.wait_until(lambda: shown_list() is not None, what="the attribute list")
A.key("Tab")
A.type_text("x")
check(text_is("<ul>\n<li>Roses</li>\n</ul>\n<blockquote><a href=\"x\""), "Tab puts in the attribute with =\"\"")
A.key("End")
A.type_text(">&nbs")
text_is("<ul>\n<li>Roses</li>\n</ul>\n<blockquote><a href=\"x\">&nbs")
A.wait_until(lambda: shown_list() is not None, what="the character reference list")
A.key("Return")
check(text_is("<ul>\n<li>Roses</li>\n</ul>\n<blockquote><a href=\"x\">&nbsp;"), "Return puts in the reference and ';'")

# Escape closes the list; Return is then a new line.
A.type_text("<stro")
text_is("<ul>\n<li>Roses</li>\n</ul>\n<blockquote><a href=\"x\">&nbsp;<stro")
A.wait_until(lambda: shown_list() is not None, what="the list again")
A.key("Escape")
check(shown_list() is None, "Escape closes the list")
A.key("Return")
body = "<ul>\n<li>Roses</li>\n</ul>\n<blockquote><a href=\"x\">&nbsp;<stro\n"
check(text_is(body), "Return with no list shown is a new line")
A.key("BackSpace")
A.type_text("ng>bold</")
body = "<ul>\n<li>Roses</li>\n</ul>\n<blockquote><a href=\"x\">&nbsp;<strong>bold</strong>"
check(text_is(body), '"</" closes the element just completed')
A.type_text(" <i>it</i>")
body += " <i>it</i>"
check(text_is(body), "an end tag typed in full goes over what \"</\" added")
check(saved(body.encode()), "Ctrl+S writes exactly the typed text")

# The partner tag: from inside <ul> to the '<' of </ul>, and back.
A.key("ctrl+Home")
A.key("Right")
A.key("Right")
A.wait_for(lambda: box.queryText().caretOffset == 2)
screenshot("typing-partner.png")
A.key("ctrl+shift+m")
A.key("ctrl+shift+m")
A.type_text("Y")
check(text_is(body.replace("<ul>", "<uYl>", 1)), "pressed again it goes back")
A.key("BackSpace")
A.key("ctrl+shift+m")
A.type_text("X")
check(text_is(body.replace("</ul>", "X</ul>")), "Ctrl+Shift+M puts the caret at the partner's '<'")
A.key("BackSpace")
check(saved(body.encode()), "the file is unchanged after going there and back")

ed.kill()
finish()
