#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Runs the editor's benchmarks beside their references and prints one table.

  table.py --bin DIR --inputs DIR --work DIR [--runs N]

Outside in (peers.py, under Xvfb): start-up against a bare QMainWindow, and opening files
(then Ctrl+End) against a bare QPlainTextEdit given the same text with setPlainText, with the
peak memory of each. Inside (bench_editor, offscreen): a tag command, typing, a key stroke in a
file that is one line, saving, settings writes, each beside the same work on a small document
or the plain system call. Every figure is the median of N runs (5 by default).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SPLASH_S = 0.050


def med(values):
    v = [x for x in values if x is not None]
    return statistics.median(v) if v else None


def peers(args, label, program, extra, file=None, end_key=False, min_size=300):
    """Median idle, Ctrl+End and peak memory of `program` over args.runs runs. min_size
    passes over windows smaller than that (the editor's splash, 297 x 210), so that the
    window timed and given Ctrl+End is the main window (677 x 317, the references too)."""
    results = os.path.join(args.work, "peers-%s-%s.jsonl" % (label, os.path.basename(file or "startup")))
    if os.path.exists(results):
        os.remove(results)
    cmd = [sys.executable, os.path.join(HERE, "peers.py"), "run", "--label", label,
           "--runs", str(args.runs), "--warmup", "1", "--timeout", "120", "--results", results,
           "--state-dir", os.path.join(args.work, "peers-state"), "--min-size", str(min_size)]
    if file:
        cmd += ["--file", file]
    if end_key:
        cmd += ["--end-key"]
    cmd += ["--", os.path.join(args.bin, program)] + extra
    print("# " + " ".join(os.path.basename(c) if c.startswith("/") else c for c in cmd[2:]), flush=True)
    subprocess.run(cmd, check=True, stdout=sys.stderr if args.quiet else None)
    recs = [json.loads(l) for l in open(results) if l.strip()]
    recs = [r for r in recs if not r["warmup"]]
    bad = sorted({r["status"] for r in recs if r["status"] != "ok"})
    return {"window": med([r["window"] for r in recs]), "idle": med([r["idle"] for r in recs]),
            "end": med([r.get("end_key") for r in recs]), "hwm": med([r["hwm_mb"] for r in recs]),
            "status": ",".join(bad) or "ok"}


def journal_case(args, mode, program, extra, file, options=()):
    """bench/tools/journal.py's figures for program on file (see there)."""
    cmd = [sys.executable, os.path.join(HERE, "journal.py"), mode, "--file", file, "--runs", str(min(args.runs, 3)),
           "--home-dir", args.work, "--display", args.journal_display] + list(options) + \
          ["--", os.path.join(args.bin, program)] + extra
    print("# journal.py %s %s %s" % (mode, program, os.path.basename(file)), flush=True)
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, text=True,
                         stderr=sys.stderr if args.quiet else None).stdout
    return json.loads(out.strip().splitlines()[-1])


def mib(x):
    return "-" if x is None else ("%.1f MB" % (x / 1e6) if x >= 1e6 else "%.0f kB" % (x / 1e3))


def editor_cases(args):
    out = os.path.join(args.work, "bench_editor.json")
    env = dict(os.environ, QUILLET_BENCH_INPUTS=args.inputs)
    cmd = [os.path.join(args.bin, "bench_editor"), "--benchmark_repetitions=%d" % args.runs,
           "--benchmark_report_aggregates_only=true", "--benchmark_out=" + out,
           "--benchmark_out_format=json"]
    print("# bench_editor --benchmark_repetitions=%d" % args.runs, flush=True)
    subprocess.run(cmd, check=True, env=env, stdout=sys.stderr if args.quiet else None)
    data = json.load(open(out))
    cases = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/iterations")[0]
        scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b.get("time_unit", "ns")]
        cases[name] = {"ms": b["real_time"] * scale, "max_ms": b.get("max_ms"), "rewraps": b.get("rewraps"),
                       "warm_ms": b.get("warm_ms"), "stall_ms": b.get("stall_ms"), "result_ms": b.get("result_ms"),
                       "steps": (b.get("raw_ms"), b.get("bytes_ms"), b.get("write_ms")),
                       "error": b.get("error_message"), "last_write": b.get("last_write"),
                       "resident_mb": b.get("resident_mb")}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            name = b["run_name"].split("/iterations")[0]
            cases[name] = {"ms": None, "max_ms": None, "error": b.get("error_message"), "last_write": None}
    return cases


def s(x, unit="s"):
    if x is None:
        return "-"
    if unit == "s":
        return "%.3f s" % x
    if unit == "ms":
        return "%.2f ms" % x if x < 100 else "%.0f ms" % x
    if unit == "MiB":
        return "%.0f MiB" % x
    return str(x)


def fmt_count(x):
    return "-" if x is None else "%d" % round(x)


def ratio(a, b):
    return "%.2fx" % (a / b) if a is not None and b else "-"


def verdict(goal, *checks):
    """The goal with whether it was met: each check is a value and the most it may be."""
    if any(v is None for v, _ in checks):
        return goal + ": not measured"
    return goal + (": met" if all(v <= most for v, most in checks) else ": missed")


def over(a, b):
    return None if a is None or not b else a / b


def beyond_splash(t):
    """The editor's time without the splash's 50 ms, which it always waits before its main
    window (and so before any file) shows."""
    return None if t is None else t - SPLASH_S


def with_splash(q, r):
    return "%s (%s without the 50 ms splash)" % (ratio(q, r), ratio(beyond_splash(q), r))


def opened(q, r):
    return verdict("<= 1.5x beyond the splash", (over(beyond_splash(q), r), 1.5))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", required=True)
    ap.add_argument("--inputs", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--sizes", default="1M,50M,200M")
    ap.add_argument("--quiet", action="store_true", help="send the per-run lines to stderr")
    ap.add_argument("--journal-display", default=":98", help="the X display of the journal rows")
    ap.add_argument("--only-open", action="store_true", help="only the rows of big files opened from outside")
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    inp = lambda name: os.path.join(args.inputs, name)

    def editor(file=None, end_key=False):
        # Each run starts in a new, empty HOME; the settings file is named relative to it.
        return peers(args, "quillet", "quillet", ["--settings", "quillet.ini"], file, end_key)

    rows = []
    if args.only_open:
        open_rows(args, inp, rows)
        print_rows(args, rows)
        return 0
    q = editor()
    r = peers(args, "bare-window", "ref_mainwindow", [])
    rows.append(("exec to main window shown and idle", s(q["idle"]), "bare QMainWindow", s(r["idle"]),
                 with_splash(q["idle"], r["idle"]), opened(q["idle"], r["idle"]), q["status"]))

    mem = None
    for size in [t for t in args.sizes.split(",") if t]:
        f = inp("bench_%s.html" % size)
        q = editor(f, end_key=True)
        r = peers(args, "bare-edit", "ref_plaintext", [], f, end_key=True)
        rows.append(("open %sB (CR LF) to shown and idle" % size, s(q["idle"]), "bare QPlainTextEdit",
                     s(r["idle"]), with_splash(q["idle"], r["idle"]), opened(q["idle"], r["idle"]), q["status"]))
        # CPU time is counted in 10 ms ticks: a Ctrl+End that costs less shows as 0 or one tick.
        tick = q["end"] is not None and r["end"] is not None and max(q["end"], r["end"]) < 0.05
        rows.append(("  then Ctrl+End to idle", s(q["end"]), "same", s(r["end"]),
                     "both within the 10 ms tick" if tick else ratio(q["end"], r["end"]), "", q["status"]))
        qs = None if q["idle"] is None or q["end"] is None else q["idle"] + q["end"]
        rs = None if r["idle"] is None or r["end"] is None else r["idle"] + r["end"]
        rows.append(("  open + Ctrl+End", s(qs), "same", s(rs), ratio(qs, rs), "peers at 50 MB: 1.9-2.9 s",
                     q["status"]))
        if size == "50M":
            mem = (q["hwm"], r["hwm"], q["status"])
        else:
            rows.append(("  peak memory", s(q["hwm"], "MiB"), "same", s(r["hwm"], "MiB"),
                         ratio(q["hwm"], r["hwm"]), "", q["status"]))
    f = inp("bench_5M_oneline.html")
    q = editor(f)
    r = peers(args, "bare-edit", "ref_plaintext", [], f)
    rows.append(("open 5 MB on one line to shown and idle", s(q["idle"]), "bare QPlainTextEdit", s(r["idle"]),
                 with_splash(q["idle"], r["idle"]), opened(q["idle"], r["idle"]), q["status"]))

    c = editor_cases(args)

    def case(name):
        return c.get(name, {"ms": None, "max_ms": None, "error": "not run"})

    def status(*names):
        errs = [case(n)["error"] for n in names if case(n)["error"]]
        return ",".join(errs) or "ok"

    for where in ("start", "end"):
        k = case("one_line_key_at_%s/5MB" % where)
        rows.append(("  a key stroke at the line's %s (to repaint)" % where, s(k["ms"], "ms"), "", "", "",
                     verdict("< 100 ms", (k["ms"], 100)), status("one_line_key_at_%s/5MB" % where)))
    big, small = case("tag_bold/50MB"), case("tag_bold/1KB")
    rows.append(("tag command (bold) on a word, 50 MB doc (to repaint)", s(big["ms"], "ms"), "same, 1 KB doc",
                 s(small["ms"], "ms"), ratio(big["ms"], small["ms"]),
                 verdict("< 5 ms, ratio < 2", (big["ms"], 5), (over(big["ms"], small["ms"]), 2)),
                 status("tag_bold/50MB", "tag_bold/1KB")))
    rows.append(("  slowest of its 20", s(big["max_ms"], "ms"), "same", s(small["max_ms"], "ms"), "", "", ""))
    for where, label in (("end", "at the end"), ("middle", "in the middle")):
        big, small = case("type_%s/50MB" % ("at_end" if where == "end" else "in_middle")), \
            case("type_%s/1KB" % ("at_end" if where == "end" else "in_middle"))
        rows.append(("typing a character %s, 50 MB doc (to repaint)" % label, s(big["ms"], "ms"),
                     "same, 1 KB doc", s(small["ms"], "ms"), ratio(big["ms"], small["ms"]),
                     verdict("< 16 ms", (big["ms"], 16)), ""))
        rows.append(("  slowest of its 300 (%s of them re-wrapped the line)" % fmt_count(big.get("rewraps")),
                     s(big["max_ms"], "ms"), "same", s(small["max_ms"], "ms"), "",
                     verdict("< 16 ms", (big["max_ms"], 16)), ""))
    key = case("type_at_end/50MB")
    for name, label in (("close_tag_near_end", '"</" near the end closes the open element, 50 MB doc (to repaint)'),
                        ("completion_list_near_end", '"<d" near the end opens the completion list, 50 MB doc (to repaint)')):
        big, small = case(name + "/50MB"), case(name + "/1KB")
        rows.append((label, s(big["ms"], "ms"), "same, 1 KB doc", s(small["ms"], "ms"), ratio(big["ms"], small["ms"]),
                     verdict("< 16 ms", (big["max_ms"], 16)), status(name + "/50MB", name + "/1KB")))
        rows.append(("  slowest of its 50 / a plain key at the end, same run", s(big["max_ms"], "ms"),
                     "typing a character at the end, 50 MB", s(key["ms"], "ms"), ratio(big["ms"], key["ms"]), "", ""))
    cold = case("close_tag_near_end_cold/50MB")
    rows.append(('  "</" with nothing kept: the whole 50 MB read before the caret', s(cold["ms"], "ms"), "", "", "", "",
                 status("close_tag_near_end_cold/50MB")))
    sv, wr = case("save/50MB"), case("write_fsync/50MB")
    rows.append(("save a 50 MB document", s(sv["ms"], "ms"), "one write + fsync", s(wr["ms"], "ms"),
                 ratio(sv["ms"], wr["ms"]), verdict("<= 1.5x", (over(sv["ms"], wr["ms"]), 1.5)),
                 status("save/50MB", "write_fsync/50MB")))
    if sv.get("steps") and None not in sv["steps"]:
        rows.append(("  for comparison: raw text copy (the save makes none) / whole bytes / their write (writeFileBytes)",
                     " / ".join(s(x, "ms") for x in sv["steps"]), "", "", "", "", ""))
    cl = case("close_modified/50MB")
    rows.append(("close a modified 50 MB window (text kept)", s(cl["ms"], "ms"), "save a 50 MB document",
                 s(sv["ms"], "ms"), ratio(cl["ms"], sv["ms"]), verdict("<= save", (over(cl["ms"], sv["ms"]), 1.0)),
                 status("close_modified/50MB", "save/50MB")))
    cu = case("close_modified_unjournaled/50MB")
    rows.append(("  the same right after a key (the journal not caught up: the text is written)",
                 s(cu["ms"], "ms"), "", "", ratio(cu["ms"], sv["ms"]), "",
                 status("close_modified_unjournaled/50MB")))
    one = case("settings/one_write")
    for name, label, goal, most in (
            ("settings/builder_ok_18_writes", "link builder OK (18 settings writes)", "< 100 ms", 100),
            ("settings/options_ok_5_writes", "options OK (5 settings writes)", "< 50 ms", 50)):
        w = case(name)
        ok = "ok" if w.get("last_write") == 1 else "last write failed"
        rows.append((label, s(w["ms"], "ms"), "one write", s(one["ms"], "ms"), ratio(w["ms"], one["ms"]),
                     verdict(goal, (w["ms"], most)), status(name) if w["error"] else ok))
    ra, rb = case("find/replace_all_100k/50MB"), case("find/replace_all_100k_bare/50MB")
    rows.append(("Replace All, 100,000 matches in 50 MB (one undo step, to repaint)", s(ra["ms"], "ms"),
                 "bare QPlainTextEdit, QTextDocument::find + insertText loop", s(rb["ms"], "ms"),
                 ratio(ra["ms"], rb["ms"]), verdict("< 2 s", (ra["ms"], 2000)),
                 status("find/replace_all_100k/50MB", "find/replace_all_100k_bare/50MB")))
    fn, fb = case("find/nothing/50MB"), case("find/nothing_bare/50MB")
    rows.append(("F3 for a text not in 50 MB, after an edit", s(fn["ms"], "ms"), "bare QTextDocument::find",
                 s(fb["ms"], "ms"), ratio(fn["ms"], fb["ms"]), verdict("< 300 ms", (fn["ms"], 300)),
                 status("find/nothing/50MB", "find/nothing_bare/50MB")))
    rows.append(("  the same again without an edit between", s(fn.get("warm_ms"), "ms"), "", "", "", "", ""))
    ty = case("find/type_in_field/50MB")
    rows.append(("a key stroke in the search field, 50 MB doc (to repaint)", s(ty["ms"], "ms"), "", "", "",
                 verdict("< 16 ms", (ty["max_ms"], 16)), status("find/type_in_field/50MB")))
    rows.append(("  the search after the pause: longest busy stretch of the event loop / result shown",
                 "%s / %s" % (s(ty.get("stall_ms"), "ms"), s(ty.get("result_ms"), "ms")), "", "", "",
                 verdict("stall < 100 ms", (ty.get("stall_ms"), 100)), ""))
    tb, pk = case("indent/tab_10k_lines/50MB"), case("indent/plain_key/50MB")
    rows.append(("Tab on 10,000 selected lines, 50 MB doc (one undo step, to repaint)", s(tb["ms"], "ms"),
                 "a plain key at the same place", s(pk["ms"], "ms"), ratio(tb["ms"], pk["ms"]),
                 verdict("< 100 ms", (tb["ms"], 100)), status("indent/tab_10k_lines/50MB", "indent/plain_key/50MB")))
    tags, read = case("settings/custom_tags_window_1M_sections"), case("settings/one_read_1M_sections")
    rows.append(("custom tags window (30 tag keys), settings file of 10^6 sections", s(tags["ms"], "ms"),
                 "one read of the same file", s(read["ms"], "ms"), ratio(tags["ms"], read["ms"]),
                 verdict("<= 2x", (over(tags["ms"], read["ms"]), 2)),
                 status("settings/custom_tags_window_1M_sections", "settings/one_read_1M_sections")))
    ch, bare = case("check/html/1MB"), case("check/bare_tidy/1MB")
    rows.append(("HTML check of a 1 MB page (copy ready, Tidy, the rules, the places)", s(ch["ms"], "ms"),
                 "bare libtidy on the same bytes", s(bare["ms"], "ms"), ratio(ch["ms"], bare["ms"]),
                 verdict("<= 1.5x", (over(ch["ms"], bare["ms"]), 1.5)),
                 status("check/html/1MB", "check/bare_tidy/1MB")))
    if ch.get("resident_mb") is not None:
        rows.append(("  memory still held after the checks", "%.1f MiB" % ch["resident_mb"], "", "", "",
                     verdict("< 4 MiB", (ch["resident_mb"], 4)), ""))
    if mem:
        rows.append(("peak memory with 50 MB open", s(mem[0], "MiB"), "bare QPlainTextEdit", s(mem[1], "MiB"),
                     ratio(mem[0], mem[1]), verdict("<= 1.2x", (over(mem[0], mem[1]), 1.2)), mem[2]))

    # After an edit: the key probed when the journal starts, the memory, the disk written while
    # typing in bursts (bench/tools/journal.py, outside in under Xvfb, beside the bare text box).
    for size in ("50M", "200M"):
        f = inp("bench_%s.html" % size)
        if not os.path.exists(f):
            continue
        q = journal_case(args, "stall", "quillet", ["--settings", "quillet.ini"], f)
        r = journal_case(args, "stall", "ref_plaintext", [], f)
        qs, rs = med(q["slowest_ms"]), med(r["slowest_ms"])
        rows.append(("slowest key to repaint after an edit, %sB, when the journal starts (each run's slowest of "
                     "about 95 probes)" % size, s(qs, "ms"), "bare QPlainTextEdit", s(rs, "ms"), ratio(qs, rs),
                     verdict("<= 16x", (over(qs, rs), 16)), q["status"]))
        if size == "50M":
            qm, rm = med(q["hwm_mb"]), med(r["hwm_mb"])
            rows.append(("peak memory, open 50 MB + one edit + 5 s", s(qm, "MiB"), "same", s(rm, "MiB"), ratio(qm, rm),
                         verdict("<= 1.2x", (over(qm, rm), 1.2)), q["status"]))
    f = inp("bench_50M.html")
    q = journal_case(args, "typing", "quillet", ["--settings", "quillet.ini"], f)
    r = journal_case(args, "typing", "ref_plaintext", [], f)
    # What was typed with its framing, and one copy of the document for every five minutes
    # begun. The disk counts whole pages of 4 KiB: each pause's record of what was typed
    # (about 100 bytes) costs one page, and a copy its pages and its first and last pages once
    # more (the header is written last, with the length and checksum; the first record goes
    # into the copy's last page).
    allowed = None
    if q.get("typed") is not None:
        copies = 1 + int(q.get("seconds", 64) // 300)
        allowed = q["typed"] + 4096 * q["bursts"] + copies * 4096 * (-(-os.path.getsize(f) // 4096) + 3)
    rows.append(("disk written while typing in bursts (20 keys, 2.5 s pause) into 50 MB for %s s, no save (%d keys)"
                 % (q.get("seconds", "-"), q.get("typed", 0)), mib(q.get("written")), "bare QPlainTextEdit",
                 mib(r.get("written")), "",
                 verdict("<= typed + framing + one copy per 5 min, in pages (%s)" % mib(allowed), (q.get("written"), allowed)),
                 q["status"]))
    if q.get("journal_bytes") is not None:
        rows.append(("  the recovery file at the end: one copy of the document and the records appended",
                     mib(q["journal_bytes"]), "the document", mib(os.path.getsize(f)), "", "", q["status"]))

    one_line_rows(args, inp, rows)
    check_rows(args, inp, rows)
    open_rows(args, inp, rows)
    print_rows(args, rows)
    return 0


def one_line_rows(args, inp, rows):
    """A file that is one line of 100 MB, shown in pieces: a few keys typed write what was typed
    and one copy; a key repaints within a frame; the pieces take at most three times the text's
    UTF-16 size (the peak while it loads included)."""
    f = inp("bench_100M_oneline.html")
    if os.path.exists(f):
        q = journal_case(args, "typing", "quillet", ["--settings", "quillet.ini"], f, ["--seconds", "10"])
        allowed = None
        if q.get("typed") is not None:
            allowed = q["typed"] + 4096 * q["bursts"] + 4096 * (-(-os.path.getsize(f) // 4096) + 3)
        rows.append(("disk written while typing in bursts into one line of 100 MB for %s s, no save (%d keys)"
                     % (q.get("seconds", "-"), q.get("typed", 0)), mib(q.get("written")), "the document",
                     mib(os.path.getsize(f)), "",
                     verdict("<= typed + framing + one copy, in pages (%s)" % mib(allowed), (q.get("written"), allowed)),
                     q["status"]))
        q = journal_case(args, "stall", "quillet", ["--settings", "quillet.ini"], f)
        r = journal_case(args, "stall", "ref_plaintext", [], f)
        qs, rs = med(q["slowest_ms"]), med(r["slowest_ms"])
        rows.append(("slowest key to repaint after an edit in one line of 100 MB (each run's slowest of about 95 "
                     "probes)", s(qs, "ms"), "bare QPlainTextEdit", s(rs, "ms"), ratio(qs, rs),
                     verdict("<= 16.7 ms", (qs, 16.7)), q["status"]))
        qm, rm = med(q["hwm_mb"]), med(r["hwm_mb"])
        utf16 = 2 * os.path.getsize(f) / 1048576.0  # ASCII: two bytes a character
        rows.append(("peak memory, open one line of 100 MB + one edit + 5 s", s(qm, "MiB"), "bare QPlainTextEdit",
                     s(rm, "MiB"), ratio(qm, rm), verdict("<= 3x the UTF-16 text (%.0f MiB)" % (3 * utf16),
                                                          (qm, 3 * utf16)), q["status"]))


def check_rows(args, inp, rows):
    """Typing in a 1 MB page while the HTML check runs after each pause (bench/tools/journal.py
    checking, beside the bare text box typed into the same way)."""
    f = inp("bench_1M.html")
    q = journal_case(args, "checking", "quillet", ["--settings", "quillet.ini"], f, ["--seconds", "12"])
    r = journal_case(args, "checking", "ref_plaintext", [], f, ["--seconds", "12"])
    qs, rs = med(q.get("slowest_ms") or []), med(r.get("slowest_ms") or [])
    rows.append(("slowest key to repaint typing in a 1 MB page while the HTML check runs (each run's slowest)",
                 s(qs, "ms"), "bare QPlainTextEdit", s(rs, "ms"), ratio(qs, rs), verdict("<= 16x", (over(qs, rs), 16)),
                 q["status"]))


def open_rows(args, inp, rows):
    """A big file opened and reopened from outside while keys are pressed; the first zoom, the
    first line numbers and idle repaints (bench/tools/journal.py open, beside the bare text box,
    which is given its text before its window shows)."""
    for size in ("50M", "200M"):
        f = inp("bench_%s.html" % size)
        if not os.path.exists(f):
            continue
        q = journal_case(args, "open", "quillet", ["--settings", "quillet.ini"], f, ["--reopen"])
        r = journal_case(args, "open", "ref_plaintext", [], f)
        m = lambda d, k: med(d.get(k) or [])
        qk, rk = m(q, "load_slowest_ms"), m(r, "load_slowest_ms")
        rows.append(("open %sB: slowest key (Page Down, Page Up; to repaint) from the window's appearance to the "
                     "last byte" % size, s(qk, "ms"), "bare QPlainTextEdit, slowest key in the second after its "
                     "window appears", s(rk, "ms"), ratio(qk, rk), verdict("<= 2x", (over(qk, rk), 2)), q["status"]))
        qw, rw, qi, ri = m(q, "window_s"), m(r, "window_s"), m(q, "idle_s"), m(r, "idle_s")
        rows.append(("  window with its first screen shown after exec", s(qw), "same", s(rw), ratio(qw, rw),
                     verdict("<= 0.2 s", (qw, 0.2)), q["status"]))
        rows.append(("  exec to idle (the text whole)", s(qi), "same", s(ri), ratio(qi, ri),
                     verdict("<= 1.0x", (over(qi, ri), 1.0)), q["status"]))
        qh, rh = m(q, "hwm_mb"), m(r, "hwm_mb")
        rows.append(("  peak memory while opening (VmHWM)", s(qh, "MiB"), "same", s(rh, "MiB"), ratio(qh, rh),
                     verdict("<= 0.75x", (over(qh, rh), 0.75)), q["status"]))
        qr = m(q, "reopen_slowest_ms")
        rows.append(("reopen %sB (Ctrl+Shift+T): slowest key to the last byte" % size, s(qr, "ms"),
                     "the bare text box's slowest key, as above", s(rk, "ms"), ratio(qr, rk),
                     verdict("<= 2x", (over(qr, rk), 2)), q["status"]))
        qf, qri = m(q, "reopen_first_s"), m(q, "reopen_idle_s")
        rows.append(("  Ctrl+Shift+T to the new window with its first screen", s(qf), "", "", "",
                     verdict("<= 0.2 s", (qf, 0.2)), q["status"]))
        rows.append(("  Ctrl+Shift+T to idle (the text whole)", s(qri), "the bare text box, exec to idle", s(ri),
                     ratio(qri, ri), verdict("<= 1.0x", (over(qri, ri), 1.0)), q["status"]))
        if size == "50M":
            recovered_rows(args, f, rk, rows)
        for key, label, most in (("zoom", "the first zoom in (Ctrl+=)", 50), ("lines", "the first Ctrl+Shift+L "
                                 "(line numbers on; the bare text box: a 40 pixel margin)", 60)):
            qt, rt, qm, rm = m(q, key + "_ms"), m(r, key + "_ms"), m(q, key + "_mb"), m(r, key + "_mb")
            rows.append(("%s, %sB: key to repaint / memory added" % (label, size),
                         "%s / %s" % (s(qt, "ms"), s(qm, "MiB")), "bare QPlainTextEdit, the same",
                         "%s / %s" % (s(rt, "ms"), s(rm, "MiB")), ratio(qt, rt),
                         verdict("<= %d ms, <= +16 MiB" % most, (qt, most), (qm, 16)), q["status"]))
        on, off = m(q, "idle_repaints_lines_on"), m(q, "idle_repaints_lines_off")
        rows.append(("  repaints in 10 s of idle with line numbers on", fmt_count(on), "the same with them off",
                     fmt_count(off), ratio(on, off), verdict("no more", (over(on, off), 1.0)), q["status"]))


def recovered_rows(args, f, rk, rows):
    """A document recovered after a kill (bench/tools/journal.py recover): exec to the recovery
    dialog, Return (Recover) to the first screen, and keys while the text goes in, beside the
    bare text box's slowest key after its window appears."""
    q = journal_case(args, "recover", "quillet", ["--settings", "quillet.ini"], f, ["--seconds", "3"])
    m = lambda d, k: med(d.get(k) or [])
    qk, qf, qd = m(q, "recover_slowest_ms"), m(q, "recover_first_s"), m(q, "dialog_s")
    rows.append(("recovered 50MB (Recover in the dialog): slowest key for 3 s", s(qk, "ms"),
                 "the bare text box's slowest key, as above", s(rk, "ms"), ratio(qk, rk),
                 verdict("<= 2x", (over(qk, rk), 2)), q["status"]))
    rows.append(("  Recover to the window with its first screen", s(qf), "", "", "", verdict("<= 0.2 s", (qf, 0.2)),
                 q["status"]))
    rows.append(("  exec to the recovery dialog (the journal read and checked)", s(qd), "", "", "", "", q["status"]))


def print_rows(args, rows):
    hdr = ("figure", "quillet", "reference", "reference figure", "ratio", "goal", "status")
    print()
    print("Medians of %d runs each." % args.runs)
    print("| " + " | ".join(hdr) + " |")
    print("|" + "---|" * len(hdr))
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    sys.exit(main())
