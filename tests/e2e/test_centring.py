# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Dialogs in a real window with a window manager's frames: the About box, Options and the tag
builder sit in the middle of the screen by their whole window, title bar and frame included;
the quit question is shown whole (screenshot)."""
import re
import subprocess

import a11y as A
from e2e import Editor, check, finish, screenshot


def outer_rect(title):
    """The window's place on the screen with the frame the window manager drew around it."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                         capture_output=True, text=True).stdout.split()
    info = subprocess.run(["xwininfo", "-id", ids[-1]], capture_output=True, text=True).stdout
    value = lambda k: int(re.search(k + r":\s+(-?\d+)", info).group(1))
    x, y = value("Absolute upper-left X"), value("Absolute upper-left Y")
    w, h = value("Width"), value("Height")
    extents = subprocess.run(["xprop", "-id", ids[-1], "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True).stdout
    left, right, top, bottom = (map(int, re.findall(r"\d+", extents.split("=")[1]))
                                if "=" in extents else (0, 0, 0, 0))
    return x - left, y - top, w + left + right, h + top + bottom, top


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True).stdout
    return tuple(map(int, out.split()))


def centred(title, what):
    sw, sh = screen_size()
    # The window manager frames a new window a moment after it shows; the dialog then settles.
    A.wait_until(lambda: outer_rect(title)[4] > 0, what=f"{what} framed")
    middle = lambda r: (r[0] + r[2] / 2, r[1] + r[3] / 2)
    A.wait_for(lambda: (lambda cx, cy: abs(cx - sw / 2) <= 1 and abs(cy - sh / 2) <= 1)(*middle(outer_rect(title))))
    x, y, w, h, top = outer_rect(title)
    cx, cy = x + w / 2, y + h / 2
    check(top > 0, f"{what} has a title bar {top} pixels high")
    check(abs(cx - sw / 2) <= 1 and abs(cy - sh / 2) <= 1,
          f"{what} is centred with its frame: its middle at {cx}, {cy}, the screen's at {sw / 2}, {sh / 2}")


ed = Editor()
app = ed.app

A.activate_menu(app, "Help/About")
A.window(app, "About HTML Quillet")
centred("^About HTML Quillet$", "the About box")
screenshot("centring-about.png")
A.key("Escape")
A.gone(app, role="dialog", name="About HTML Quillet")

A.activate_window("^HTML Quillet")
A.key("ctrl+y")
A.window(app, "Options")
centred("^Options$", "Options")
A.key("Escape")
A.gone(app, role="dialog", name="Options")

A.activate_window("^HTML Quillet")
A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="a document window")
A.key("ctrl+e")
dlg = A.window(app, "List Maker")
centred("^List Maker$", "the tag builder")
screenshot("centring-builder.png")
A.click(A.find(dlg, role="push button", name="Cancel"))
A.gone(app, role="dialog", name="List Maker", showing=True)

A.activate_window("^HTML Quillet")
A.key("ctrl+q")
box, title, _ = A.message_box(app)
check(title == "Quit HTML Quillet", f"the quit question's title is {title!r}")
screenshot("centring-quit.png")
A.click(A.find(box, role="push button", name="re:&?No"))

ed.kill()
finish()
