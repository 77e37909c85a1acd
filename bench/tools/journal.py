#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""What a program's own background work after an edit costs the user, measured from outside
under Xvfb (standard library only; Xlib, XTest and XDamage through ctypes).

  journal.py stall --file FILE [--runs N] -- PROGRAM [ARGS...]
      Opens FILE, presses Ctrl+End, waits for idle, types one character, then presses Left
      and Right by turns every 30 ms from 1 s to 4 s after it (the editor's journal starts
      2 s after typing pauses). Each probe is timed from the key press (XTest) to the first
      repaint of the window (XDamage). Per run: the slowest probe, and the peak memory
      (VmHWM) 5 s after the edit. One warm-up run, then N runs.

  journal.py open --file FILE [--runs N] [--reopen] -- PROGRAM [ARGS...]
      What a big file's opening costs the user. Two starts per run. The first times exec to
      the window and to idle, with the peak memory (VmHWM), then the first zoom in (Ctrl+=):
      the key to the repaint and the memory it adds (VmRSS before and after, once idle); with
      --reopen it then types a character, closes the document (Ctrl+W) and times Ctrl+Shift+T
      to the new window's first repaint (its first screen) and to idle. The second start presses Page Down and Page Up by turns every 30 ms from the
      window's appearance until the first start's idle time, each timed to the next repaint of
      at least 100 pixels' height (a scroll, not a scroll bar or a progress bar), and with
      --reopen does the same from the reopened window's appearance (its first repaint after
      Ctrl+Shift+T) for the first start's reopen time; then times
      the first Ctrl+Shift+L (and the memory it adds) and counts the window's repaints in 10
      s of idle with the line numbers on and, after Ctrl+Shift+L again, off.

  journal.py recover --file FILE [--runs N] [--seconds S] -- PROGRAM [ARGS...]
      A document recovered after a kill. The first start opens FILE, types a character, waits
      until the recovery journal holds the text and is killed (SIGKILL); the second start, in
      the same HOME without FILE, shows the recovery dialog: exec to the dialog, then Return
      (Recover) to the first repaint of at least 100 pixels' height (the recovered window with
      its first screen), then Page Down and Page Up by turns every 30 ms for S seconds, each
      timed to the next such repaint. One warm-up run, then N runs.

  journal.py typing --file FILE [--seconds S] -- PROGRAM [ARGS...]
      Opens FILE, presses Ctrl+End, then types in bursts (20 keys 30 ms apart, 2.5 s pause)
      for S seconds (64). Prints what the program wrote to the disk meanwhile
      (/proc/PID/io write_bytes, counted in whole pages of 4 KiB), the characters typed and
      the size of the recovery files at the end.

  journal.py checking --file FILE [--runs N] [--seconds S] -- PROGRAM [ARGS...]
      Typing while the HTML check runs: opens FILE, presses Ctrl+End, then for S seconds (12)
      types 8 characters 60 ms apart and presses Left and Right by turns every 30 ms for the
      1.5 s after them (the check starts 700 ms after typing pauses, on a copy of the text,
      and its marks go in when it ends). Every key is timed from its press (XTest) to the
      window's next repaint (XDamage). Per run: the slowest key and the median. One warm-up
      run, then N runs.

Each run starts in a new, empty HOME; every process of the run is killed at its end. Prints
one JSON object on the last line.
"""
import argparse
import ctypes
import json
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import peers  # noqa: E402

XDAMAGE_REPORT_RAW = 0


class Input:
    """XTest key presses and XDamage repaint events on one window."""

    def __init__(self, x, win):
        self.x, self.win = x, win
        self.tst = ctypes.CDLL("libXtst.so.6")
        self.dmg = ctypes.CDLL("libXdamage.so.1")
        lib = x.lib
        lib.XKeysymToKeycode.restype = ctypes.c_ubyte
        lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XStringToKeysym.restype = ctypes.c_ulong
        lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.tst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dmg.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                   ctypes.POINTER(ctypes.c_int)]
        self.dmg.XDamageCreate.restype = ctypes.c_ulong
        self.dmg.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        ev, er = ctypes.c_int(), ctypes.c_int()
        if not self.dmg.XDamageQueryExtension(x.dpy, ctypes.byref(ev), ctypes.byref(er)):
            raise RuntimeError("no DAMAGE extension")
        # The extension answers nothing before the client has said which version it speaks.
        self.dmg.XDamageQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        major, minor = ctypes.c_int(1), ctypes.c_int(1)
        self.dmg.XDamageQueryVersion(x.dpy, ctypes.byref(major), ctypes.byref(minor))
        self.damage_event = ev.value  # XDamageNotify is event 0 of the extension
        self.dmg.XDamageCreate(x.dpy, win, XDAMAGE_REPORT_RAW)
        lib.XFlush(x.dpy)
        self.fd = lib.XConnectionNumber(x.dpy)
        self.buf = ctypes.create_string_buffer(256)

    def code(self, name):
        return self.x.lib.XKeysymToKeycode(self.x.dpy, self.x.lib.XStringToKeysym(name.encode()))

    def drain(self):
        lib = self.x.lib
        n = 0
        while lib.XPending(self.x.dpy):
            lib.XNextEvent(self.x.dpy, self.buf)
            n += 1
        return n

    def key(self, code, press):
        self.tst.XTestFakeKeyEvent(self.x.dpy, code, 1 if press else 0, 0)
        self.x.lib.XFlush(self.x.dpy)

    def wait_damage(self, timeout, min_height=0):
        """Seconds until the next repaint of the window (of at least min_height pixels' height),
        or None after timeout."""
        lib = self.x.lib
        t0 = time.monotonic()
        while True:
            while lib.XPending(self.x.dpy):
                lib.XNextEvent(self.x.dpy, self.buf)
                if ctypes.c_int.from_buffer(self.buf).value & 0x7f == self.damage_event:
                    # XDamageNotifyEvent's area (x, y: short; width, height: unsigned short) is at
                    # byte 64 on a 64-bit system.
                    height = ctypes.c_ushort.from_buffer(self.buf, 70).value
                    if height >= min_height:
                        return time.monotonic() - t0
            left = timeout - (time.monotonic() - t0)
            if left <= 0:
                return None
            select.select([self.fd], [], [], min(left, 0.001))

    def probe(self, code, timeout=2.0, min_height=0, mods=()):
        """Key press (with modifier keys held) to the first repaint after it, in seconds. The
        modifier keys go down first, and what they repaint (a link under the mouse, say) is
        let by, so that the repaint timed is the key's own."""
        for m in mods:
            self.key(m, True)
        if mods:
            time.sleep(0.05)
        self.drain()
        self.last_key = time.monotonic()
        self.key(code, True)
        d = self.wait_damage(timeout, min_height)
        self.key(code, False)
        for m in reversed(mods):
            self.key(m, False)
        return d

    def count_damage(self, seconds):
        """The window's repaints within the next seconds."""
        lib = self.x.lib
        self.drain()
        n = 0
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while lib.XPending(self.x.dpy):
                lib.XNextEvent(self.x.dpy, self.buf)
                if ctypes.c_int.from_buffer(self.buf).value & 0x7f == self.damage_event:
                    n += 1
            select.select([self.fd], [], [], 0.01)
        return n


def io_write_bytes(pid):
    try:
        with open("/proc/%d/io" % pid) as f:
            for line in f:
                if line.startswith("write_bytes:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def launch(args, x, cmd, run_id, settle=True, home=None, with_file=True):
    """Starts cmd in an empty HOME (or in home again, without the file with with_file false);
    returns (proc, main pid, window, home, marker) once idle (settle), or at once when its
    window appears, with the window's time after exec in args.t_window."""
    marker = ("PEERS_BENCH_RUN=%s" % run_id).encode()
    again = home is not None
    home = home or tempfile.mkdtemp(prefix="journal-home-", dir=args.home_dir)
    env = {k: v for k, v in os.environ.items() if k in ("PATH", "TERM", "TZ", "USER", "LOGNAME", "SHELL")}
    env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                "XDG_RUNTIME_DIR": os.path.join(home, "runtime"), "TMPDIR": home,
                "DISPLAY": args.display, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "NO_AT_BRIDGE": "1",
                "PEERS_BENCH_RUN": run_id})
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=again)
    os.makedirs(env["XDG_CONFIG_HOME"], exist_ok=again)
    # A session bus of the run's own, as on a desktop (the program's calls there do not wait).
    bus, addr = peers.start_bus(env)
    if addr:
        env["DBUS_SESSION_BUS_ADDRESS"] = addr
    log = open(os.path.join(home, "program.log"), "wb")
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd + ([os.path.abspath(args.file)] if with_file else []), env=env, cwd=home, stdin=subprocess.DEVNULL,
                            stdout=log, stderr=log, start_new_session=True)
    args.t0 = t0
    win = None
    xdo = shutil.which("xdotool")
    denv = dict(os.environ, DISPLAY=args.display)
    while win is None:
        if proc.poll() is not None or time.monotonic() - t0 > args.timeout:
            return proc, None, None, home, marker
        # The program's own windows (a window manager puts them into frames of its own).
        found = subprocess.run([xdo, "search", "--onlyvisible", "--pid", str(proc.pid)], env=denv,
                               capture_output=True, text=True).stdout.split()
        for w in map(int, found):
            a = x.attrs(w)
            if a is not None and a.width >= 300 and a.height >= 300:
                win = w
                break
        if win is None:
            time.sleep(0.01)
    args.t_window = time.monotonic() - t0
    if not settle:
        return proc, proc.pid, win, home, marker
    wait_idle(proc.pid, 0.3, args.timeout)
    subprocess.run([xdo, "windowfocus", "--sync", str(win)], env=denv, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=10)
    # A click into the text gives it the keyboard (the document window is small and at the
    # top left of the main window's work area).
    subprocess.run([xdo, "mousemove", "--window", str(win), "150", "190", "click", "1"], env=denv,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
    wait_idle(proc.pid, 0.3, args.timeout)
    subprocess.run([xdo, "key", "ctrl+End"], env=denv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_idle(proc.pid, 0.3, args.timeout)
    return proc, proc.pid, win, home, marker


def wait_idle(pid, flat, timeout):
    t0 = time.monotonic()
    last, since = peers.cpu_ticks(pid), time.monotonic()
    while time.monotonic() - t0 < timeout:
        c = peers.cpu_ticks(pid)
        if c is None:
            return
        if c != last:
            last, since = c, time.monotonic()
        if time.monotonic() - since >= flat:
            return
        time.sleep(0.01)


def finish(proc, home, marker):
    peers.kill_marked(marker, extra=[proc.pid])  # the bus carries the marker too
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        pass
    shutil.rmtree(home, ignore_errors=True)


def stall_run(args, x, cmd, run_id):
    proc, pid, win, home, marker = launch(args, x, cmd, run_id)
    rec = {"slowest_ms": None, "hwm_mb": None, "probes": 0, "status": "ok"}
    try:
        if win is None:
            rec["status"] = "no window"
            return rec
        inp = Input(x, win)
        inp.probe(inp.code("x"))  # the edit
        t_edit = time.monotonic()
        left, right = inp.code("Left"), inp.code("Right")
        times = []
        i = 0
        while time.monotonic() - t_edit < 4.0:
            if time.monotonic() - t_edit >= 1.0:
                d = inp.probe(left if i % 2 == 0 else right)
                i += 1
                if d is not None:
                    times.append(d)
            time.sleep(0.03)
        while time.monotonic() - t_edit < 5.0:
            time.sleep(0.05)
        hwm = peers.status_kb(pid, "VmHWM")
        rec.update({"slowest_ms": round(max(times) * 1000, 2) if times else None,
                    "median_ms": round(statistics.median(times) * 1000, 2) if times else None,
                    "probes": len(times), "hwm_mb": round(hwm / 1024.0, 1) if hwm else None})
        inp.drain()
        return rec
    finally:
        finish(proc, home, marker)


def focus_text(args, win):
    """Gives the text the keyboard, as launch does."""
    xdo = shutil.which("xdotool")
    denv = dict(os.environ, DISPLAY=args.display)
    subprocess.run([xdo, "windowfocus", "--sync", str(win)], env=denv, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=10)
    subprocess.run([xdo, "mousemove", "--window", str(win), "150", "190", "click", "1"], env=denv,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)


def rss_kb(pid):
    return peers.status_kb(pid, "VmRSS")


def scroll_probes(inp, seconds):
    """Page Down and Page Up by turns every 30 ms for seconds; the time of each to a repaint of
    at least 100 pixels' height."""
    down, up = inp.code("Next"), inp.code("Prior")
    times, missed = [], 0
    t0 = time.monotonic()
    i = 0
    while time.monotonic() - t0 < seconds:
        d = inp.probe(down if i % 2 == 0 else up, timeout=3.0, min_height=100)
        i += 1
        if d is None:
            missed += 1
        else:
            times.append(d)
        time.sleep(0.03)
    return times, missed


def timed_key(inp, pid, code, mods):
    """A key's time to a large repaint, and the memory the process holds more once idle."""
    wait_idle(pid, 0.3, 60)
    before = rss_kb(pid)
    d = inp.probe(code, timeout=5.0, min_height=100, mods=mods)
    wait_idle(pid, 0.3, 60)
    after = rss_kb(pid)
    return (round(d * 1000, 1) if d is not None else None,
            round((after - before) / 1024.0, 1) if before and after else None)


def open_run(args, x, cmd, run_id):
    rec = {"status": "ok"}
    ctrl, shift = None, None
    # The first start: exec to the window and to idle, the peak memory, the first zoom.
    proc, pid, win, home, marker = launch(args, x, cmd, run_id + "a", settle=False)
    try:
        if win is None:
            rec["status"] = "no window"
            return rec
        rec["window_s"] = round(args.t_window, 3)
        inp = Input(x, win)
        ctrl, shift = inp.code("Control_L"), inp.code("Shift_L")
        wait_idle(pid, 0.3, args.timeout)
        # wait_idle returns 0.3 s after the last CPU time; the idle time is when it was taken.
        rec["idle_s"] = round(time.monotonic() - args.t0 - 0.3, 3)
        hwm = peers.status_kb(pid, "VmHWM")
        rec["hwm_mb"] = round(hwm / 1024.0, 1) if hwm else None
        focus_text(args, win)
        rec["zoom_ms"], rec["zoom_mb"] = timed_key(inp, pid, inp.code("equal"), (ctrl,))
        if args.reopen:
            inp.probe(inp.code("x"))
            wait_idle(pid, 0.3, 60)
            inp.probe(inp.code("w"), mods=(ctrl,))
            wait_idle(pid, 0.3, 60)
            # The key to the new window's first repaint (with its first screen of text).
            d = inp.probe(inp.code("t"), timeout=10.0, min_height=100, mods=(ctrl, shift))
            rec["reopen_first_s"] = round(d, 3) if d is not None else None
            wait_idle(pid, 0.3, args.timeout)
            rec["reopen_idle_s"] = round(time.monotonic() - inp.last_key - 0.3, 3)
    finally:
        finish(proc, home, marker)
    # The second start: keys while the text goes in, then the line numbers.
    proc, pid, win, home, marker = launch(args, x, cmd, run_id + "b", settle=False)
    try:
        if win is None:
            rec["status"] = "no window"
            return rec
        inp = Input(x, win)
        focus_text(args, win)
        left = rec["idle_s"] - (time.monotonic() - args.t0)
        # The reference shows its window once the text is in: it is probed for a second after.
        times, missed = scroll_probes(inp, max(left, 1.0))
        rec["load_slowest_ms"] = round(max(times) * 1000, 1) if times else None
        rec["load_probes"], rec["load_missed"] = len(times), missed
        wait_idle(pid, 0.3, args.timeout)
        if args.reopen:
            inp.probe(inp.code("x"))
            wait_idle(pid, 0.3, 60)
            inp.probe(inp.code("w"), mods=(ctrl,))
            wait_idle(pid, 0.3, 60)
            t = time.monotonic()
            inp.drain()
            for k in (ctrl, shift, inp.code("t")):
                inp.key(k, True)
            for k in (inp.code("t"), shift, ctrl):
                inp.key(k, False)
            # From the new window's appearance (its first repaint), as for an opened file.
            inp.wait_damage(10.0, min_height=100)
            times, missed = scroll_probes(inp, rec["reopen_idle_s"] - (time.monotonic() - t))
            rec["reopen_slowest_ms"] = round(max(times) * 1000, 1) if times else None
            rec["reopen_probes"], rec["reopen_missed"] = len(times), missed
            wait_idle(pid, 0.3, args.timeout)
        rec["lines_ms"], rec["lines_mb"] = timed_key(inp, pid, inp.code("l"), (ctrl, shift))
        time.sleep(0.5)
        rec["idle_repaints_lines_on"] = inp.count_damage(10.0)
        inp.probe(inp.code("l"), mods=(ctrl, shift))
        wait_idle(pid, 0.3, 60)
        time.sleep(0.5)
        rec["idle_repaints_lines_off"] = inp.count_damage(10.0)
        return rec
    finally:
        finish(proc, home, marker)


def recovery_files(home):
    return [os.path.join(d, f) for d, _, fs in os.walk(home) for f in fs
            if f.endswith(".qrec") and os.sep + "recovery" + os.sep in os.path.join(d, f)]


def window_named(args, name):
    xdo = shutil.which("xdotool")
    denv = dict(os.environ, DISPLAY=args.display)
    found = subprocess.run([xdo, "search", "--onlyvisible", "--name", name], env=denv,
                           capture_output=True, text=True).stdout.split()
    return int(found[0]) if found else None


def recover_run(args, x, cmd, run_id):
    """The first start opens the file, types a character, waits until the journal holds the
    text and is killed; the second start (the same HOME, no file) offers it: exec to the
    recovery dialog, Return (Recover) to the first repaint of the text, then Page Down and
    Page Up by turns for args.seconds, each timed to its repaint."""
    rec = {"status": "ok"}
    proc, pid, win, home, marker = launch(args, x, cmd, run_id + "a")
    try:
        if win is None:
            rec["status"] = "no window"
            shutil.rmtree(home, ignore_errors=True)
            return rec
        inp = Input(x, win)
        inp.probe(inp.code("x"))
        # The journal writes 2 s after the pause; its file appears once it holds the copy.
        t = time.monotonic()
        while not recovery_files(home) and time.monotonic() - t < 60:
            time.sleep(0.05)
        wait_idle(pid, 0.3, 60)
        if not recovery_files(home):
            rec["status"] = "not journaled"
    finally:
        peers.kill_marked(marker, extra=[proc.pid])
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
    if rec["status"] != "ok":
        shutil.rmtree(home, ignore_errors=True)
        return rec
    proc, pid, win, home, marker = launch(args, x, cmd, run_id + "b", settle=False, home=home, with_file=False)
    try:
        dialog = None
        while dialog is None and time.monotonic() - args.t0 < args.timeout:
            dialog = window_named(args, "Recover Unsaved Documents")
            if dialog is None:
                time.sleep(0.01)
        if dialog is None:
            rec["status"] = "no dialog"
            return rec
        rec["dialog_s"] = round(time.monotonic() - args.t0, 3)
        wait_idle(pid, 0.3, args.timeout)
        xdo = shutil.which("xdotool")
        denv = dict(os.environ, DISPLAY=args.display)
        # The main window: the program's other big window.
        main = None
        found = subprocess.run([xdo, "search", "--onlyvisible", "--pid", str(proc.pid)], env=denv,
                               capture_output=True, text=True).stdout.split()
        for w in map(int, found):
            a = x.attrs(w)
            if w != dialog and a is not None and a.width >= 600 and a.height >= 300:
                main = w
        if main is None:
            rec["status"] = "no main window"
            return rec
        subprocess.run([xdo, "windowactivate", "--sync", str(dialog)], env=denv, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10)
        inp = Input(x, main)
        # What the activation repaints goes by first.
        wait_idle(pid, 0.3, args.timeout)
        inp.drain()
        d = inp.probe(inp.code("Return"), timeout=10.0, min_height=100)
        rec["recover_first_s"] = round(d, 3) if d is not None else None
        times, missed = scroll_probes(inp, args.seconds)
        rec["recover_slowest_ms"] = round(max(times) * 1000, 1) if times else None
        rec["recover_probes"], rec["recover_missed"] = len(times), missed
        return rec
    finally:
        finish(proc, home, marker)


def checking_run(args, x, cmd, run_id):
    proc, pid, win, home, marker = launch(args, x, cmd, run_id)
    rec = {"slowest_ms": None, "median_ms": None, "probes": 0, "status": "ok"}
    try:
        if win is None:
            rec["status"] = "no window"
            return rec
        inp = Input(x, win)
        typed = [inp.code(c) for c in "abcdefgh"]
        left, right = inp.code("Left"), inp.code("Right")
        times = []
        t0 = time.monotonic()
        while time.monotonic() - t0 < args.seconds:
            for k in typed:
                d = inp.probe(k)
                if d is not None:
                    times.append(d)
                time.sleep(0.06)
            end = time.monotonic() + 1.5
            i = 0
            while time.monotonic() < end:
                d = inp.probe(left if i % 2 == 0 else right)
                i += 1
                if d is not None:
                    times.append(d)
                time.sleep(0.03)
        rec.update({"slowest_ms": round(max(times) * 1000, 2) if times else None,
                    "median_ms": round(statistics.median(times) * 1000, 2) if times else None,
                    "probes": len(times)})
        inp.drain()
        return rec
    finally:
        finish(proc, home, marker)


def typing_run(args, x, cmd, run_id):
    proc, pid, win, home, marker = launch(args, x, cmd, run_id)
    rec = {"written": None, "typed": 0, "bursts": 0, "status": "ok"}
    try:
        if win is None:
            rec["status"] = "no window"
            return rec
        inp = Input(x, win)
        keys = [inp.code(c) for c in "abcdefghij"]
        before = io_write_bytes(pid)
        t0 = time.monotonic()
        while time.monotonic() - t0 < args.seconds:
            for k in range(20):
                inp.key(keys[k % len(keys)], True)
                inp.key(keys[k % len(keys)], False)
                rec["typed"] += 1
                time.sleep(0.03)
                inp.drain()
            rec["bursts"] += 1
            end = time.monotonic() + 2.5
            while time.monotonic() < end:
                inp.drain()
                time.sleep(0.02)
        # The last pause's write lands within the 2.5 s the last burst waits.
        after = io_write_bytes(pid)
        rec["written"] = None if before is None or after is None else after - before
        # What the journal's files hold at the end (a copy and what was appended to it).
        rec["journal_bytes"] = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(home)
                                   for f in fs if f.endswith(".qrec"))
        rec["seconds"] = round(time.monotonic() - t0, 1)
        return rec
    finally:
        finish(proc, home, marker)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("mode", choices=("stall", "typing", "open", "checking", "recover"))
    ap.add_argument("--reopen", action="store_true", help="open: also close the document and reopen it")
    ap.add_argument("--file", required=True)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=64)
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--display", default=":97")
    ap.add_argument("--home-dir", default=None, help="where the runs' HOMEs go (a disk, for write_bytes)")
    argv = sys.argv[1:]
    if "--" not in argv:
        ap.error("no program given (journal.py MODE [options] -- PROGRAM [ARGS])")
    cut = argv.index("--")
    args = ap.parse_args(argv[:cut])
    cmd = argv[cut + 1:]
    cmd = [os.path.abspath(cmd[0])] + cmd[1:]
    xvfb = None
    if not peers.display_up(args.display):
        xvfb = peers.start_xvfb(args.display, "1920x1080x24")
    # Without a window manager the editor's text does not get the keyboard; openbox is the one
    # the real-window tests use.
    wm = None
    if shutil.which("openbox"):
        wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=args.display), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, start_new_session=True)
        time.sleep(0.5)
    x = peers.X(args.display)
    try:
        if args.mode in ("open", "recover"):
            recs = []
            for i in range(1 + args.runs):
                r = (open_run if args.mode == "open" else recover_run)(args, x, cmd, "%s-%d-%d" % (args.mode, os.getpid(), i))
                print("%s run %d: %s" % ("warm" if i == 0 else "", i, json.dumps(r)), file=sys.stderr, flush=True)
                if i > 0:
                    recs.append(r)
            keys = sorted({k for r in recs for k in r if k != "status"})
            out = {k: [r.get(k) for r in recs] for k in keys}
            out["status"] = ",".join(sorted({r["status"] for r in recs if r["status"] != "ok"})) or "ok"
        elif args.mode == "checking":
            recs = []
            for i in range(1 + args.runs):
                r = checking_run(args, x, cmd, "checking-%d-%d" % (os.getpid(), i))
                print("%s run %d: %s" % ("warm" if i == 0 else "", i, json.dumps(r)), file=sys.stderr, flush=True)
                if i > 0:
                    recs.append(r)
            ok = [r for r in recs if r["slowest_ms"] is not None]
            out = {"slowest_ms": [r["slowest_ms"] for r in ok], "median_ms": [r["median_ms"] for r in ok],
                   "probes": [r["probes"] for r in ok],
                   "status": ",".join(sorted({r["status"] for r in recs if r["status"] != "ok"})) or "ok"}
        elif args.mode == "stall":
            recs = []
            for i in range(1 + args.runs):
                r = stall_run(args, x, cmd, "journal-%d-%d" % (os.getpid(), i))
                print("%s run %d: %s" % ("warm" if i == 0 else "", i, json.dumps(r)), file=sys.stderr, flush=True)
                if i > 0:
                    recs.append(r)
            ok = [r for r in recs if r["slowest_ms"] is not None]
            out = {"slowest_ms": [r["slowest_ms"] for r in ok], "hwm_mb": [r["hwm_mb"] for r in ok],
                   "probes": [r["probes"] for r in ok],
                   "status": ",".join(sorted({r["status"] for r in recs if r["status"] != "ok"})) or "ok"}
        else:
            out = typing_run(args, x, cmd, "journal-%d-t" % os.getpid())
            print(json.dumps(out), file=sys.stderr, flush=True)
    finally:
        x.close()
        if wm is not None:
            wm.kill()
            wm.wait()
        if xvfb is not None:
            xvfb.kill()
            xvfb.wait()
    print(json.dumps(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
