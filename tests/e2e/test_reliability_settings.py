# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The real program started on broken, huge and odd settings files: its main window comes up,
Options OK writes its five keys, and every other line of the file is still there, in order.
A settings file that cannot be written gives the error message and the program goes on."""
import fcntl
import os
import random
import re
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot

FIVE = (b"Text Bold", b"Text Size", b"Toolbar Visible", b"Status Bar Visible", b"FileAmt")


def garbage(n, seed):
    r = random.Random(seed)
    return bytes(r.randrange(256) for _ in range(n))


def big():
    out = [b"[Main]\r\nText Bold=1\r\n\r\n[Big]\r\n"]
    size, i = 0, 0
    while size < 10 * 1024 * 1024:
        line = b"Key%d=%s\r\n" % (i, b"v" * 60)
        out.append(line)
        size += len(line)
        i += 1
    return b"".join(out)


CASES = {
    "binary garbage": garbage(64 * 1024, 7),
    "10 MB": big(),
    "100000 sections": b"[Main]\r\nText Bold=1\r\n" + b"".join(b"[S%d]\r\nk=%d\r\n" % (i, i) for i in range(100000)),
    "1 MB lines": b"; " + b"x" * 2**20 + b"\r\n[Main]\r\nLong=" + b"y" * 2**20 + b"\r\n" + b"z" * 2**20 + b"\r\n",
    "byte-order mark": b"\xef\xbb\xbf[Main]\r\nText Bold=1\r\n[Other]\r\nA=1\r\n",
    "CR-only line ends": b"[Main]\rText Bold=1\r\r[Files]\rFileAmt=4\r[Other]\rA=1\r",
}


def lines(data):
    return [l for l in re.split(rb"\r\n|\n|\r", data)]


def kept_in_order(old, new):
    """Every line of old that is not one of the five keys appears in new, in the same order."""
    rest = [l for l in lines(old) if not l.strip().startswith(FIVE)]
    it = iter(lines(new))
    return all(any(l == m for m in it) for l in rest)


def options_ok(ed):
    A.key("ctrl+y")
    dlg = A.window(ed.app, "Options", role="dialog", timeout=30)
    A.click(A.find(dlg, role="push button", name="OK"))
    A.gone(ed.app, role="dialog", name="Options", timeout=30)


for name, data in CASES.items():
    work = tempfile.mkdtemp(prefix="quillet-rel-")
    path = os.path.join(work, "quillet.ini")
    with open(path, "wb") as f:
        f.write(data)
    ed = Editor(workdir=work)
    check(ed.alive(), f"{name}: the program starts")
    options_ok(ed)
    check(ed.alive(), f"{name}: Options OK, the program goes on")
    with open(path, "rb") as f:
        now = f.read()
    check(kept_in_order(data, now), f"{name}: every other line of the file is kept, in order")
    if name == "byte-order mark":
        screenshot("reliability-bom-settings.png")
    ed.kill()

def options_ok_is_reported(ed, name, shot=None):
    """Options, OK: the failed writes are reported over the dialog; OK closes the report."""
    A.key("ctrl+y")
    dlg = A.window(ed.app, "Options", role="dialog", timeout=30)
    A.click(A.find(dlg, role="push button", name="OK"))
    # The report shows over the Options dialog: the window captioned "HTML Quillet" that is
    # not the main window.
    def report():
        for r, t, w in A.windows(ed.app):
            if t == "HTML Quillet" and r in ("alert", "dialog"):
                return w
        return None
    A.wait_until(lambda: report() is not None, timeout=30, what="the error report")
    box = report()
    text = "\n".join(A.name(l) for l in A.find_all(box, role="label") if A.name(l))
    check("An error occured while setting options." in text, f"{name}: the failed writes are reported")
    if shot:
        screenshot(shot)
    A.click(A.find(box, role="push button", name="re:&?OK"))
    A.gone(ed.app, role="dialog", name="Options", timeout=30)


def goes_on(ed, name, windows=1):
    A.activate_window("^HTML Quillet")
    A.key("ctrl+n")
    A.wait_until(lambda: len(A.subwindows(ed.app)) == windows, what="a document window")
    check(ed.alive() and len(A.subwindows(ed.app)) == windows, f"{name}: the program goes on")


# A folder in place of the settings file, and a settings file whose folder is missing.
for name in ("a folder", "folder missing"):
    work = tempfile.mkdtemp(prefix="quillet-rel-")
    if name == "a folder":
        os.mkdir(os.path.join(work, "quillet.ini"))
        ed = Editor(workdir=work)
    else:
        ed = Editor(workdir=work, args=("--settings", os.path.join(work, "missing", "quillet.ini")))
    options_ok_is_reported(ed, name, "reliability-settings-error.png")
    goes_on(ed, name)
    if name == "a folder":
        check(os.path.isdir(os.path.join(work, "quillet.ini")), f"{name}: the folder is still a folder")
    else:
        check(not os.path.exists(os.path.join(work, "missing")), f"{name}: no folder or file was made")
    ed.kill()

# Another program holds the settings lock, and a lock file that is a link to nowhere: the
# writes fail with the report (after a wait of at most two seconds), nothing is written, and
# nothing is made where the link points. Once the other program lets go, OK writes.
OLD = b"[Main]\r\nText Bold=1\r\n"
for name in ("the lock held by another program", "the lock a link to nowhere"):
    work = tempfile.mkdtemp(prefix="quillet-rel-")
    path = os.path.join(work, "quillet.ini")
    lock = os.path.join(work, ".quillet.ini.lock")
    target = os.path.join(work, "elsewhere", "made.txt")
    with open(path, "wb") as f:
        f.write(OLD)
    holder = None
    if name.startswith("the lock held"):
        holder = open(lock, "wb")
        fcntl.flock(holder, fcntl.LOCK_EX)
    else:
        os.mkdir(os.path.dirname(target))
        os.symlink(target, lock)
    ed = Editor(workdir=work)
    options_ok_is_reported(ed, name)
    with open(path, "rb") as f:
        check(f.read() == OLD, f"{name}: nothing was written")
    goes_on(ed, name)
    if holder:
        holder.close()
        A.key("ctrl+y")
        dlg = A.window(ed.app, "Options", role="dialog", timeout=30)
        A.click(A.find(dlg, role="push button", name="OK"))
        A.gone(ed.app, role="dialog", name="Options", timeout=30)
        with open(path, "rb") as f:
            now = f.read()
        check(now.startswith(OLD) and b"Status Bar Visible=" in now, f"{name}: once let go, OK writes")
    else:
        check(not os.path.exists(target), f"{name}: nothing was made where the link points")
        check(os.path.islink(lock), f"{name}: the link is still a link")
    ed.kill()

finish()
