# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Every document window shows its own text at once: started on three files, the front window
(the last file's) shows exactly what it shows when the program is started on that file alone,
before anything is scrolled or typed, and what is typed there lands in its own text; so it does
when a second start hands the three files to the running program."""
import os
import subprocess
import tempfile

import a11y as A
from e2e import QUILLET, Editor, check, finish, screenshot

work = tempfile.mkdtemp(prefix="quillet-windowtext-")
pages = {}
for name, lines in (("a", 9), ("b", 5), ("c", 3)):
    path = os.path.join(work, name + ".html")
    with open(path, "w") as f:
        f.write("\n".join(f"<p>{name * 12} line {i} of {name}.html</p>" for i in range(1, lines + 1)))
    pages[name] = path


def front_text_picture(ed, title, shot_name, like=None):
    """A picture of the text box of the front document window (captioned title), once it shows
    what like shows (with no interaction meanwhile; as it is after a few seconds, when it does
    not), or, without like, once settled: two pictures in a row the same."""
    frame = dict(A.subwindows(ed.app))[title]
    text = A.find(frame, role="text", pred=A.editable)

    def picture(name):
        shot = screenshot(name)
        x, y, w, h = A.extents(text)
        crop = shot.replace(".png", "-text.png")
        subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", crop], check=True)
        return crop
    if like is None:
        crop = A.wait_value(lambda: (picture(shot_name), picture("again-" + shot_name)),
                            lambda p: 0 <= differing(*p) <= 60)[0]
    else:
        crop = A.wait_value(lambda: picture(shot_name), lambda p: 0 <= differing(like, p) <= 60)
    return crop, text


def differing(a, b):
    """How many pixels differ between two pictures (-1 when they cannot be compared)."""
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    try:
        return float(r.stderr.strip().split(" ")[0])
    except ValueError:
        return -1


# The last file alone: the picture its window should show.
ed = Editor(args=[pages["c"]], workdir=work)
A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="c.html open")
alone, _ = front_text_picture(ed, pages["c"], "windowtext-alone.png")
ed.kill()

# All three: the front window is c.html's, and shows c.html's text.
ed = Editor(args=[pages["a"], pages["b"], pages["c"]], workdir=work)
A.wait_until(lambda: len(A.subwindows(ed.app)) == 3, what="three windows open")
together, text = front_text_picture(ed, pages["c"], "windowtext-three.png", like=alone)
check(A.text(text).startswith("<p>cccccccccccc line 1"), "the front text box holds c.html's text")
# The caret may blink in one picture and not the other.
diff = differing(alone, together)
check(0 <= diff <= 60, f"the front window shows c.html's text as when it is opened alone ({diff} pixels differ)")

# What is typed there is painted over its own text.
A.focus(text)
A.key("ctrl+End")
A.type_text("Z")
try:
    A.wait_until(lambda: A.text(text).endswith("Z"), what="the typed Z")
except TimeoutError:
    pass
check(A.text(text).endswith("line 3 of c.html</p>Z"), "typing goes into c.html's text")
ed.kill()

# Handed over: a second start gives the running program the three files.
ed = Editor(workdir=work)
second = subprocess.run([QUILLET, "--settings", ed.settings, pages["a"], pages["b"], pages["c"]], timeout=20)
check(second.returncode == 0, "the second start hands its files over and ends")
A.wait_until(lambda: len(A.subwindows(ed.app)) == 3, what="the handed files open")
handed, text = front_text_picture(ed, pages["c"], "windowtext-handed.png", like=alone)
diff = differing(alone, handed)
check(0 <= diff <= 60, f"handed over, the front window shows c.html's text ({diff} pixels differ)")
ed.kill()
finish()
