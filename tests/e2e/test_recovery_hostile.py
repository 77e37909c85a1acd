# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The recovery folder left in hostile states, in a real window: 1,500 ended runs with a
journal each (under the common limit of 1,024 open files) are all offered at one start and
Discard removes them; a run whose lock is a named pipe has its journal moved aside and
reported, and a journal bigger than the program may read back is named with its size and the
limit and left where it is."""
import glob
import hashlib
import os
import resource

import a11y as A
from e2e import RECOVERY, Editor, check, run_cases, screenshot



def journal(caption, text):
    """A recovery file as the program writes one: header, caption, text."""
    c, t = caption.encode(), text.encode()
    head = (b"QuilletRecovery 1\ntime 2026-12-24T10:00:00.000Z\nencoding utf-8\n"
            b"caption %d\ntext utf-8 %s\nsha1 %s\n\n"
            % (len(c), str(len(t)).rjust(20, "0").encode(), hashlib.sha1(c + t).hexdigest().encode()))
    return head + c + t


def run_folder(name, files, lock="file"):
    d = os.path.join(RECOVERY, name)
    os.makedirs(d, mode=0o700)
    if lock == "pipe":
        os.mkfifo(os.path.join(d, "lock"), 0o600)
    else:
        with open(os.path.join(d, "lock"), "wb") as f:
            f.write(b"4242\n")
    for i, data in enumerate(files, start=1):
        with open(os.path.join(d, "%d.qrec" % i), "wb") as f:
            f.write(data)
    return d


def run_folders():
    return sorted(n for n in os.listdir(RECOVERY) if n != "damaged")


def recovery_folder():
    os.makedirs(RECOVERY, mode=0o700, exist_ok=True)
    os.chmod(os.path.dirname(RECOVERY), 0o700)


def case_many_runs():
    """1,500 ended runs, each with a journal: a start that kept a file open per run ran out of them."""
    recovery_folder()
    RUNS = 1500
    for i in range(RUNS):
        run_folder("%d-%x" % (100000 + i, i), [journal("/p/doc-%d.html" % i, "text %d" % i)])
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(1024, soft), hard))
    ed = Editor()
    resource.setrlimit(resource.RLIMIT_NOFILE, (soft, hard))
    app = ed.app
    dialog = A.window(app, "Recover Unsaved Documents", role="dialog", timeout=60)
    check(ed.alive(), "1,500 ended runs: the program comes up")
    table = A.find(dialog, pred=lambda a: A.role(a) in ("tree table", "table", "tree"))
    names = set(A.name(c) for c in A.children(table))
    check({"/p/doc-0.html", "/p/doc-%d.html" % (RUNS - 1)} <= names, "1,500 ended runs: the first and the last are offered")
    screenshot("recovery-hostile-many.png")
    A.click(A.find(dialog, role="push button", name="Discard"))
    A.gone(app, role="dialog", name="Recover Unsaved Documents", timeout=30)
    check(ed.alive(), "1,500 ended runs: the program goes on after Discard")
    check(len(run_folders()) == 1, "1,500 ended runs: Discard leaves only this run's folder")
    ed.kill()
    for leftover in run_folders():
        for f in glob.glob(os.path.join(RECOVERY, leftover, "*")):
            os.remove(f)
        os.rmdir(os.path.join(RECOVERY, leftover))


def case_pipe_and_big():
    """A run whose lock is a named pipe, and a journal bigger than the limit the program is given."""
    recovery_folder()
    piped = run_folder("200-a", [journal("/p/piped.html", "valid text")], lock="pipe")
    big = os.path.join(run_folder("201-b", [journal("/p/huge.html", "x" * (2 << 20))]), "1.qrec")
    size = os.path.getsize(big)
    ed = Editor(env={"QUILLET_READ_LIMIT": str(1 << 20)})
    app = ed.app
    box, title, text = A.message_box(app, timeout=30)
    check("One recovery file could not be read and was skipped; it was moved to" in text,
          "the journal of a run whose lock is a pipe is moved aside and reported")
    check("One recovery file holds more than this computer can open (at most 1.0 MB): /p/huge.html (2.0 MB)."
          in text and big in text, "the journal too big to read back is named with its size, the limit and its place")
    screenshot("recovery-hostile-message.png")
    A.click(A.find(box, role="push button", name="re:&?OK"))
    A.wait_until(lambda: not A.is_showing(box), what="the message closed")
    A.activate_window("^HTML Quillet")
    A.key("ctrl+n")
    A.wait_until(lambda: len(A.subwindows(app)) == 1, what="a document window")
    check(ed.alive(), "the program goes on")
    check(not os.path.exists(piped) and os.path.isfile(os.path.join(RECOVERY, "damaged", "200-a-1.qrec")),
          "the pipe's run folder is gone, its journal in damaged/")
    check(os.path.getsize(big) == size, "the big journal is where it was, whole")
    ed.kill()


run_cases(globals())
