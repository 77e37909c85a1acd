# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Shared pieces of the real-window tests: starting the editor with its own settings file,
waiting for its main window, reading the document text, and checking results."""
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

import a11y as A

QUILLET = os.environ["QUILLET"]
ARTIFACTS = os.environ.get("ARTIFACTS", tempfile.gettempdir())
FAILURES = []


class Editor:
    """The editor running in this test's X display."""

    def __init__(self, settings_text=None, args=(), workdir=None, env=None):
        self.dir = workdir or tempfile.mkdtemp(prefix="quillet-e2e-")
        self.settings = os.path.join(self.dir, "quillet.ini")
        if settings_text is not None:
            with open(self.settings, "wb") as f:
                f.write(settings_text.encode())
        full_env = dict(os.environ)
        full_env.update(env or {})
        self.log = open(os.path.join(self.dir, "app.log"), "w")
        self.proc = subprocess.Popen([QUILLET, "--settings", self.settings, *args],
                                     stdout=self.log, stderr=subprocess.STDOUT, env=full_env)
        self.app = A.wait_app(pid=self.proc.pid, timeout=20)
        self.main = A.find(self.app, role="frame", name="re:HTML Quillet.*", timeout=20)
        # A program that starts with a question up (recovery) keeps the activation there.
        A.activate_window("^HTML Quillet", unless_modal=True)

    def editor(self):
        """The text box of the active document window."""
        return A.find(self.app, role="text", pred=lambda a: A.editable(a) and A.is_showing(a))

    def button(self, caption):
        """A toolbar picture button, found by its accessible name (menu items share the names)."""
        return A.find(self.app, name=caption, pred=lambda a: A.role(a) == "push button" and A.is_showing(a))

    def status(self):
        """The status bar's text: the label along the bottom edge of the main window."""
        mx, my, mw, mh = A.extents(self.main)
        bottom = my + mh - 40
        return A.name(A.find(self.app, role="label", pred=lambda a: A.is_showing(a) and A.extents(a)[1] > bottom))

    def readout(self):
        """The readout of the caret's line and column (and what follows it), or ''."""
        found = A.find_all(self.app, role="label", pred=lambda a: A.is_showing(a) and A.name(a).startswith("Ln "))
        return A.name(found[0]) if found else ""

    def keys_seen(self):
        """Ctrl+Y, then Escape once Options shows: keys are taken in order, so then every key
        pressed before has been dealt with. For a check that a key did nothing (the keyboard
        focus is in the program's window)."""
        A.key("ctrl+y")
        A.window(self.app, "Options", role="dialog")
        A.key("Escape")
        A.gone(self.app, role="dialog", name="Options", showing=True)

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=5.0):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.alive():
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
        self.log.close()


def file_dialog_enter(app, title, path, closed=None, timeout=5.0):
    """Types path into the name field of the shown file dialog titled title and presses Enter;
    a completion list may have taken that Enter, so Enter again if the dialog is still there.
    closed(seconds) waits for the dialog to go (by default: asks the accessibility tree).
    Returns whether it went within timeout."""
    dlg = A.window(app, title, role="dialog")
    field = A.find(dlg, role="text", label="re:File &?name:")
    A.focus(field)
    A.key("ctrl+a")
    A.type_text(path)
    A.wait_text(field, path)
    A.key("Return")
    closed = closed or (lambda seconds: A.gone(app, role="dialog", name=title, timeout=seconds))
    if not closed(1.5):
        A.key("Return")
    return closed(timeout)


def read_bytes(path):
    """The bytes of the file at path, or None when it cannot be read (missing, say)."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def wait_file(path, want, timeout=5.0):
    """Waits until the file at path holds exactly want; False when it does not in time."""
    end = time.time() + timeout
    while time.time() < end:
        if read_bytes(path) == want:
            return True
        time.sleep(0.1)
    return False


# Where the program keeps its recovery files: a folder per run, a file per document.
RECOVERY = os.path.join(os.environ.get("XDG_DATA_HOME", ""), "quillet", "recovery")


def recovery_files():
    return sorted(glob.glob(os.path.join(RECOVERY, "*", "*.qrec")))


def recovery_text(path):
    """The text of a recovery file (its header gives the lengths), or None if not whole yet."""
    with open(path, "rb") as f:
        data = f.read()
    head, _, body = data.partition(b"\n\n")
    fields = dict(line.split(b" ", 1) for line in head.split(b"\n")[1:])
    caption = int(fields[b"caption"])
    form, length = fields[b"text"].split(b" ")
    text = body[caption:caption + int(length)]
    return text.decode("utf-8") if form == b"utf-8" and len(text) == int(length) else None


def recovered_texts():
    """The whole texts in the recovery files, sorted."""
    out = []
    for path in recovery_files():
        try:
            out.append(recovery_text(path))
        except (OSError, ValueError, KeyError):
            out.append(None)
    return sorted(t for t in out if t is not None)


def check(condition, what):
    if condition:
        print("ok: " + what)
    else:
        print("FAIL: " + what)
        FAILURES.append(what)


def screenshot(name):
    path = os.path.join(ARTIFACTS, name)
    os.makedirs(ARTIFACTS, exist_ok=True)
    subprocess.run(["import", "-window", "root", path], check=False)
    return path


def pixels(acc, name="pixels-now.png"):
    """The accessible's picture on the screen now, as raw pixels."""
    shot = screenshot(name)
    x, y, w, h = A.extents(acc)
    return subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "rgb:-"],
                          capture_output=True).stdout


def finish():
    passed = "0 failed" if not FAILURES else f"{len(FAILURES)} failed"
    print(passed)
    sys.exit(1 if FAILURES else 0)


def run_cases(namespace):
    """Runs a script made of cases, each a function case_NAME() that starts and ends its own
    editor: the ones named on the command line, or all of them in order. CTest registers each
    case as a test of its own (tests/e2e/CMakeLists.txt finds them by their "def case_")."""
    cases = {n[len("case_"):]: f for n, f in namespace.items() if n.startswith("case_") and callable(f)}
    unknown = [n for n in sys.argv[1:] if n not in cases]
    if unknown:
        print(f"no such case {unknown}; the cases are {list(cases)}")
        sys.exit(2)
    for n in sys.argv[1:] or list(cases):
        print(f"case {n}")
        cases[n]()
    finish()
