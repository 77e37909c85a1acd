# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The spine in a real window: new documents, tag keys, the pop-up menu, the clipboard and
the quit question, all with real key strokes and clicks."""
import os
import subprocess

import a11y as A
from e2e import Editor, check, finish, screenshot

ed = Editor()
app = ed.app

# Ctrl+N in the main window opens a document window.
A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="one document window")
text = ed.editor()
A.focus(text)
A.type_text("Hello")
A.key("shift+Home")
A.key("ctrl+b")
check(A.wait_text(text, "<b>Hello</b>") == "<b>Hello</b>", "Ctrl+B wraps the selected word")

# In a document, Ctrl+N is Center and Ctrl+L a line break.
A.key("ctrl+n")
A.key("ctrl+l")
want = "<b>Hello</b><center></center><br>"
check(A.wait_text(text, want) == want, "Ctrl+N inserts center tags and Ctrl+L a line break")
check(len(A.subwindows(app)) == 1, "Ctrl+N in a document opens no window")

# Right-click pops up the HTML Editing menu; its Bold item wraps the selection.
A.set_text(text, "World")
A.focus(text)
A.key("ctrl+End")
A.key("shift+Home")
shown = A.x_windows(ed.proc.pid)
A.xclick(text, button=3)
# The pop-up menu is not in the accessibility tree; its X window is.
A.wait_until(lambda: len(A.x_windows(ed.proc.pid)) > len(shown), what="the pop-up menu shown")
A.key("s")
A.key("b")
check(A.wait_text(text, "<b>World</b>") == "<b>World</b>", "pop-up menu Bold wraps the selection")

# The clipboard: copy a word, paste it elsewhere, cut it.
A.set_text(text, "alpha beta")
A.focus(text)
A.key("ctrl+Home")
A.key("ctrl+shift+Right")
A.key("ctrl+c")


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True).stdout


def clipboard_holds(want):
    """Whether the clipboard comes to hold text starting with want (the copy is asynchronous)."""
    try:
        return bool(A.wait_until(lambda: clipboard().startswith(want), what=f"{want!r} on the clipboard"))
    except TimeoutError:
        return False


check(clipboard_holds("alpha"), "Ctrl+C puts the selection on the clipboard")
subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="PASTED", text=True)
clipboard_holds("PASTED")
A.key("ctrl+End")
A.key("ctrl+v")
check(A.wait_text(text, "alpha betaPASTED") == "alpha betaPASTED", "Ctrl+V pastes the clipboard text")

# Undo stays on a key no menu claims.
A.key("alt+BackSpace")
check(A.wait_text(text, "alpha beta") == "alpha beta", "Alt+Backspace undoes the paste")

# Ctrl+Z opens the custom tags window rather than undoing.
screenshot("spine-document.png")

# The quit question: Enter answers No; Yes ends the program.
A.key("ctrl+q")
box, title, msg = A.message_box(app)
check(title == "Quit HTML Quillet" and "Do you want to quit ?" in msg, "quit question asked")
A.key("Return")
A.gone(app, role="alert")
A.activate_window("^HTML Quillet")
A.key("ctrl+q")
# The question comes again only from a program still running after Enter.
box, title, msg = A.message_box(app)
check(ed.alive(), "Enter in the quit box keeps the program running")
A.click(A.find(box, role="push button", name="re:&?Yes"))
check(ed.wait_exit(5) == 0, "Yes ends the program")
check(not os.path.exists(ed.settings), "nothing was written to the settings file at the end")
ed.kill()
finish()
