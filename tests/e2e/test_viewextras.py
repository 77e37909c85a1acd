# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The view extras in a real window: the Editing group's buttons with their hints, the readout
following the caret, Ctrl+Shift+L switching line numbers (and writing [View]), the zoom keys
leaving the text alone, and F12 starting the stand-in browser on the saved file, then on a copy
of the changed text in the runtime folder that is removed when the program ends, or by the next
start when it was killed. Leaves pictures of the toolbar and of
a document with line numbers."""
import os
import shutil
import stat
import subprocess
import tempfile
import re

import a11y as A
from e2e import Editor, check, finish, pixels, recovery_files, screenshot, read_bytes as read

work = tempfile.mkdtemp(prefix="quillet-view-")
page = os.path.join(work, "page.html")
long_line = ("<span>minified</span> " * 1200)[:24000]
original = ("<html>\r\n<p>caf\u00e9</p>\r\n" + long_line + "\r\n<p>end</p>").encode()
with open(page, "wb") as f:
    f.write(original)

# A stand-in browser that records its arguments and a copy of the file it was given.
rec_dir = tempfile.mkdtemp(prefix="quillet-browser-rec-")
record = os.path.join(rec_dir, "argv")
browser = os.path.join(rec_dir, "browser.sh")
with open(browser, "w") as f:
    f.write("#!/bin/sh\ncp \"$1\" '%s.file'\nprintf '%%s\\0' \"$@\" > '%s.part'\nmv '%s.part' '%s'\n"
            % (record, record, record, record))
os.chmod(browser, stat.S_IRWXU)


def recorded():
    with open(record, "rb") as f:
        return [a.decode() for a in f.read().split(b"\0")[:-1]]


ed = Editor(args=[page], env={"QUILLET_BROWSER": browser})
app = ed.app
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the page is open")
DEFAULT = "HTML Quillet 4.0 by Vantrel.  Press F1 for help."
button, status, centre = ed.button, ed.status, A.centre


def readout():
    """The readout without the count of HTML problems at its end (test_htmlcheck.py tests that)."""
    return re.sub(r"    \d+ problems?$", "", ed.readout())


wait_for = A.wait_value


# The Editing group: each button is there, right of Custom Tags, and shows its hint.
hints = {
    "Undo": "Undo - Takes back the last change  (Alt+Backspace)",
    "Redo": "Redo - Puts back the change last taken back  (Ctrl+Shift+Z)",
    "Find": "Find - Finds text in the document  (Ctrl+Shift+F)",
    "Go to Line": "Go to Line - Moves the cursor to a line of the file  (Ctrl+J)",
    "Line Numbers": "Line Numbers - Shows or hides the numbers of the lines  (Ctrl+Shift+L)",
    "Preview in Browser": "Preview in Browser - Shows the document in the web browser  (F12)",
}
custom_x = A.extents(button("Custom Tags"))[0]
last_x = custom_x
for caption, hint in hints.items():
    b = button(caption)
    check(b is not None, f"the {caption} button is shown")
    if b is None:
        continue
    x, y = centre(b)
    check(x > last_x, f"{caption} stands right of the button before it")
    last_x = x
    A.xdo("mousemove", "--sync", x, y)
    check(wait_for(status, hint) == hint, f"hovering {caption} shows \"{hint}\"")
bx, by, bw, bh = A.extents(button("Bold"))
A.xdo("mousemove", "--sync", bx + bw // 2, by + bh + 4)
check(wait_for(status, DEFAULT) == DEFAULT, "the toolbar's background gives the default text back")

# The readout follows the caret: file lines, columns in characters.
text = ed.editor()
A.focus(text)
A.key("ctrl+Home")
check(wait_for(readout, "Ln 1, Col 1    UTF-8    CR LF") == "Ln 1, Col 1    UTF-8    CR LF",
      f"the readout shows the start of the file (got {readout()!r})")
A.key("Down")
A.key("End")
want = "Ln 2, Col 12    UTF-8    CR LF"
check(wait_for(readout, want) == want, f"the readout shows line 2, column 12 (got {readout()!r})")
A.key("ctrl+End")
want = "Ln 4, Col 11    UTF-8    CR LF"
check(wait_for(readout, want) == want, f"after the long line the end is line 4 (got {readout()!r})")

# Line numbers: the key switches them and writes [View]; the toolbar button switches them back.
def button_pixels(caption):
    """The button's picture on the screen, as raw pixels."""
    return pixels(button(caption), "button-now.png")


check(not os.path.exists(ed.settings) or b"[View]" not in read(ed.settings), "no [View] before a switch")
A.xdo("mousemove", "--sync", *A.centre(text))
raised = button_pixels("Line Numbers")
check("checked" not in A.states(button("Line Numbers")), "the Line Numbers button is not checked while they are off")
A.key("ctrl+Home")
A.key("ctrl+shift+l")
A.wait_until(lambda: os.path.exists(ed.settings) and b"Line Numbers=1" in read(ed.settings),
             what="[View] Line Numbers=1 written")
check(b"[View]\r\nLine Numbers=1" in read(ed.settings), "Ctrl+Shift+L writes [View] Line Numbers=1")
pressed = wait_for(lambda: button_pixels("Line Numbers"), lambda p: p != raised)
screenshot("document-line-numbers.png")
check(raised and pressed != raised, "the Line Numbers button shows pressed while they are on")
check("checked" in A.states(button("Line Numbers")), "the Line Numbers button is checked while they are on")
A.xclick(button("Line Numbers"))
A.wait_until(lambda: b"Line Numbers=0" in read(ed.settings), what="Line Numbers=0 written")
check(b"Line Numbers=0" in read(ed.settings), "the Line Numbers button switches them off")
A.xdo("mousemove", "--sync", *A.centre(text))
check(wait_for(lambda: button_pixels("Line Numbers"), raised) == raised,
      "switched off, the Line Numbers button is raised again")
A.xclick(button("Line Numbers"))
A.wait_until(lambda: b"Line Numbers=1" in read(ed.settings), what="Line Numbers=1 written")

# The zoom keys zoom the text, type nothing and open no menu; Ctrl+0 brings the size back.
def text_picture(name):
    shot = screenshot(name)
    x, y, w, h = A.extents(text)
    crop = shot.replace(".png", "-text.png")
    subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", crop], check=False)
    return crop


def differing(a, b):
    """How many pixels differ between two pictures of the text box."""
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    try:
        return float(r.stderr.strip().split(" ")[0])
    except ValueError:
        return -1


def same(a, b):
    # The blinking caret may differ; zoomed text differs in thousands of pixels.
    return 0 <= differing(a, b) <= 60


def zoomed(name):
    """The text box's picture, once it differs from the normal one as zoomed text does."""
    return wait_for(lambda: text_picture(name), lambda p: differing(normal, p) > 500)


def unzoomed(name):
    """The text box's picture, once it is the normal one again."""
    return wait_for(lambda: text_picture(name), lambda p: same(normal, p))


A.focus(text)
A.key("ctrl+Home")
before = A.text(text)
want = "Ln 1, Col 1    UTF-8    CR LF"
check(wait_for(readout, want) == want, "the caret is at the start for the pictures")
# Two pictures in a row that are the same: the text box has been painted as it now is.
normal = wait_for(lambda: (text_picture("zoom-normal.png"), text_picture("zoom-normal-again.png")),
                  lambda p: same(*p))[0]
A.key("ctrl+plus")
A.key("ctrl+equal")
check(differing(normal, zoomed("zoom-larger.png")) > 500, "Ctrl++ and Ctrl+= make the text larger")
A.key("ctrl+0")
check(same(normal, unzoomed("zoom-back.png")), "Ctrl+0 brings the text size back")
A.key("ctrl+minus")
check(differing(normal, zoomed("zoom-smaller.png")) > 500, "Ctrl+- makes the text smaller")
A.key("ctrl+0")
x, y = centre(text)
A.xdo("mousemove", "--sync", x, y)
A.xdo("keydown", "ctrl")
A.xdo("click", 4)
A.xdo("keyup", "ctrl")
check(differing(normal, zoomed("zoom-wheel.png")) > 500, "Ctrl and the mouse wheel zoom the text")
A.key("ctrl+0")
check(same(normal, unzoomed("zoom-back-again.png")), "Ctrl+0 after the wheel brings the size back")
check(A.text(text) == before, "the zoom keys leave the text as it was")
check(len(A.subwindows(app)) == 1 and A.is_showing(ed.main), "the zoom keys open nothing")

# The toolbar strip, with the readout at its right end.
path = screenshot("toolbar-editing-window.png")
mx, my, mw, mh = A.extents(ed.main)
dx, dy, dw, dh = A.extents(button("Document Setup"))
strip = path.replace("toolbar-editing-window.png", "toolbar-editing.png")
subprocess.run(["convert", path, "-crop", f"{mw}x{dy + dh + 8 - my}+{mx}+{my}", "+repage", strip], check=False)

# F12 on the saved, unchanged file opens that file.
A.key("F12")
A.wait_until(lambda: os.path.exists(record), what="the browser was started")
check(recorded() == [page], f"F12 starts the browser on {page} (got {recorded()})")
os.remove(record)

# Changed text: a private copy in the program's own folder of the runtime folder, holding the
# text as it is now, its links pointed at the page's folder; nothing beside the page.
previews = os.path.join(os.environ["XDG_RUNTIME_DIR"], "quillet-preview")
base = ("<base href=\"file://%s/\">" % work).encode()
A.focus(text)
A.key("ctrl+Home")
A.type_text("<!-- new -->")
A.xclick(button("Preview in Browser"))
A.wait_until(lambda: os.path.exists(record), what="the browser was started again")
args = recorded()
copy = args[0] if args else ""
check(len(args) == 1 and os.path.dirname(os.path.dirname(copy)) == previews and copy.endswith("page.html"),
      f"the changed text goes to a copy in the program's folder in {previews} (got {args})")
check(read(record + ".file") == base + b"<!-- new -->" + original,
      "the copy holds the changed text, line ends and all, after a <base> of the page's folder")
check(all(stat.S_IMODE(os.stat(d).st_mode) == 0o700 for d in (previews, os.path.dirname(copy)))
      if os.path.exists(copy) else False, "the copy's folders are the user's alone")
check(read(page) == original, "the page's own file is untouched")
check(sorted(os.listdir(work)) == ["page.html"], f"nothing is written beside the page (got {os.listdir(work)})")

# Quitting removes the copy and leaves the folder as it was.
A.activate_window("^HTML Quillet")
A.key("ctrl+q")
box, title, msg = A.message_box(app)
A.click(A.find(box, role="push button", name="re:&?Yes"))
check(ed.wait_exit(5) == 0, "Yes ends the program")
check(not os.path.exists(copy), "the preview copy is removed when the program ends")
check(sorted(os.listdir(work)) == ["page.html"], f"the page's folder holds only the page (got {os.listdir(work)})")
ed.kill()

# Killed, a program leaves its copy; the next start removes it.
settings_text = read(ed.settings).decode()
ed = Editor(settings_text=settings_text, args=[page], env={"QUILLET_BROWSER": browser})
A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="the page is open for the kill")
os.remove(record)
A.focus(ed.editor())
A.type_text("x")
A.key("F12")
A.wait_until(lambda: os.path.exists(record), what="the browser was started by the program to be killed")
killed_copy = recorded()[0]
# Its text journaled first, so that the next start asks the same question every time.
A.wait_until(recovery_files, timeout=15, what="the text journaled")
ed.kill()
check(os.path.exists(killed_copy), "a killed program leaves its preview copy")
ed = Editor(settings_text=settings_text)
dialog = A.window(ed.app, "Recover Unsaved Documents", role="dialog", timeout=10)
check(not os.path.exists(os.path.dirname(killed_copy)), "the next start removes the copies no running program holds")
A.click(A.find(dialog, role="push button", name="Discard"))
A.gone(ed.app, role="dialog", name="Recover Unsaved Documents")
ed.kill()

# Started again, line numbers are on as they were left.
ed = Editor(settings_text=read(ed.settings).decode(), args=[page])
A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="the page is open again")
check(wait_for(readout, "Ln 1, Col 1    UTF-8    CR LF") == "Ln 1, Col 1    UTF-8    CR LF",
      "started again, the readout shows the opened page")
check("checked" in A.states(ed.button("Line Numbers")), "started again, the Line Numbers button shows pressed")
screenshot("document-line-numbers-restarted.png")
ed.kill()
shutil.rmtree(work, ignore_errors=True)
shutil.rmtree(rec_dir, ignore_errors=True)
finish()
