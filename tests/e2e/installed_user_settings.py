# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""An installed copy run by a normal user with a fresh home, without --settings: the program's
folder cannot be written, so the settings live in ~/.config/quillet/, a folder the program
makes (readable by the user alone) with the administrator's quillet.ini as its starting file;
Options, OK then writes there without an error and the installed file stays as it was. A named
pipe given as the settings file does not hold up the start, and a file named on the command
line that does not exist yet opens an empty window that Ctrl+S saves to it."""
import os
import stat
import subprocess
import tempfile

import a11y as A
from e2e import QUILLET, Editor, check, finish, screenshot, wait_file, read_bytes as read

program_dir = os.path.dirname(QUILLET)
installed = os.path.join(program_dir, "quillet.ini")
config = os.path.join(os.environ["HOME"], ".config", "quillet")
user_file = os.path.join(config, "quillet.ini")


check(not os.access(program_dir, os.W_OK), "the installed program's folder cannot be written")
check(os.getuid() != 0, "the program runs as a normal user")
check(not os.path.exists(config), "the home is fresh: no configuration folder yet")
admin = read(installed)
check(admin is not None and admin.startswith(b"; Left here by the administrator"),
      "the administrator's quillet.ini lies beside the program")

# 1. No --settings: the user's own file, started from the administrator's.
log = open(os.path.join(tempfile.gettempdir(), "installed.log"), "w")
proc = subprocess.Popen([QUILLET], stdout=log, stderr=subprocess.STDOUT)
app = A.wait_app(pid=proc.pid, timeout=20)
main = A.find(app, role="frame", name="re:HTML Quillet.*", timeout=20)
A.activate_window("^HTML Quillet")
check(read(user_file) == admin, "the first start copies the administrator's file byte for byte")
check(os.path.isdir(config) and stat.S_IMODE(os.stat(config).st_mode) == 0o700,
      "the configuration folder is made readable by the user alone")

A.key("ctrl+y")
dlg = A.window(app, "Options", role="dialog")
screenshot("installed-options.png")
A.click(A.find(dlg, role="push button", name="OK"))
closed = A.gone(app, role="dialog", name="Options", timeout=3)
# Options once more, closed with Escape: an error box would hold the key back, and once
# Options shows, OK has been dealt with whole.
A.key("ctrl+y")
again = A.wait_for(lambda: A.window(app, "Options", role="dialog", timeout=0))
alerts = ["\n".join(A.name(l) for l in A.find_all(w, role="label") if A.name(l))
          for r, _, w in A.windows(app) if r == "alert"]
check(closed and again and not any("An error occured while setting options." in a for a in alerts),
      f"Options, OK closes without an error ({alerts})")
A.key("Escape")
A.gone(app, role="dialog", name="Options", showing=True)
data = read(user_file) or b""
check(data.startswith(admin) and b"Toolbar Visible=" in data,
      "OK writes the options into the user's file, after the administrator's lines")
check(read(installed) == admin, "the installed file is never written")
entries = sorted(os.listdir(config)) if os.path.isdir(config) else []
check(entries == [".quillet.ini.lock", "quillet.ini"], f"the lock file beside it is hidden ({entries})")
check(sorted(os.listdir(program_dir)).count("quillet.ini.lock") == 0, "no lock file beside the program")
proc.kill()
proc.wait()
log.close()

# 2. A named pipe as the settings file reads as nothing; the main window comes up.
work = tempfile.mkdtemp(prefix="quillet-installed-")
fifo = os.path.join(work, "settings.fifo")
os.mkfifo(fifo)
proc = subprocess.Popen([QUILLET, "--settings", fifo], stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
try:
    app = A.wait_app(pid=proc.pid, timeout=20)
    A.find(app, role="frame", name="re:HTML Quillet.*", timeout=20)
    check(True, "--settings naming a named pipe starts the main window")
except LookupError:
    check(False, "--settings naming a named pipe starts the main window")
check(stat.S_ISFIFO(os.stat(fifo).st_mode), "the pipe stays a pipe")
proc.kill()
proc.wait()

# 3. A new file named on the command line.
new = os.path.join(work, "new page.html")
ed = Editor(settings_text="", args=[new])
titles = [t for t, _ in A.subwindows(ed.app)]
check(titles == [new], f"a window captioned with the new file's path opens ({titles})")
check(not os.path.exists(new), "the file is not made before it is saved")
box = ed.editor()
A.focus(box)
A.type_text("<p>new</p>")
A.key("ctrl+s")
check(wait_file(new, b"<p>new</p>"), "Ctrl+S creates the file with the typed text")
screenshot("installed-newfile.png")
ed.kill()
finish()
