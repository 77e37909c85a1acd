# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Every text the program shows goes through its translation: started with a pseudo-translation
(LANGUAGE=eo, every text wrapped in «»), the walk through both menu bars, the toolbar's labels,
tooltips and status hints, the About box, Options (both pages), the tag builder in each mode,
Custom Tags and Add New Tag, the find and replace bar, Go to Line, Recent Documents, the quit
question, the recovery dialog and the save error finds no text shown unwrapped.

What is not a text of the program is left as it is: the program's name, file captions (a
document's caption is its file's record: "Untitled" or its path), paths, numbers, the
protocols and HTML the tag builder offers, what the user typed, and the names given to
controls for screen readers."""
import os
import re
import signal
import time

import a11y as A
from e2e import Editor, check, finish, screenshot

PSEUDO = os.environ["QUILLET_PSEUDO"]

# Names the program gives its controls for screen readers; they stay as they are.
SCREEN_READER_NAMES = {
    "Document text", "Find bar", "Find", "Close", "Replace with", "Documents", "Completions",
    "Single Color:", "Document Setup", "Title", "Horizontal Rule", "Line Break", "Paragraph",
    "Center", "Header 1", "Header 2", "Header 3", "Header 4", "Header 5", "Bold", "Italic",
    "Underline", "Internet Function", "Inline Graphic", "Forms", "Lists", "Custom Tags", "Undo",
    "Redo", "Go to Line", "Line Numbers", "Preview in Browser", "Close the find bar",
}
NOT_TEXTS = [
    re.compile(r"^HTML Quillet( - \[.*\])?$"),      # the program's name (and a document's in the caption)
    re.compile(r"^Untitled$"),                      # a new document's file record
    re.compile(r"^/"),                              # paths
    re.compile(r"^[\d\s.,:%+-]*$"),                 # numbers
    re.compile(r"^[A-Za-z]+:(//)?$"),               # the protocols
    re.compile(r"^[A-Z][A-Z0-9-]*$"),               # names of encodings and line ends: UTF-8, CRLF
    re.compile(r"^[\d.,]+ (bytes|[KMGT]i?B)$"),     # sizes and dates as the locale writes them
    re.compile(r"^\d{1,2} \w+ \d{4} [\d:]+$"),
]
# Where a caption is followed by the HTML its command puts in: "«&Bold»[<b></b>]".
WRAPPED = re.compile(r"^«[^«»]*»(\[<[^\]]*\])?$")
# Roles whose name is the user's own data or the window system's.
DATA_ROLES = {"text", "password text", "entry", "spin button", "scroll bar", "layered pane"}

typed_texts = set()


def shown_untranslated(text):
    text = text.strip()
    if not text or text in typed_texts or WRAPPED.match(text):
        return False
    if "«" in text:
        # Joined pieces: each one wrapped («Replaced 1 match» and the like are one text).
        return any(p.strip() and not p.strip().startswith("[") and not any(n.match(p.strip()) for n in NOT_TEXTS)
                   for p in re.split(r"«[^«»]*»", text))
    return not any(p.match(text) for p in NOT_TEXTS)


def walk_window(root, where, skip_title=False):
    """Every shown name and tooltip under root; returns the unwrapped ones. skip_title: the
    window's title is not the program's (the help viewer shows the help file's)."""
    bad = []
    translated = 0
    for acc in A.walk(root, prune_hidden=True):
        if (not A.is_showing(acc) or skip_title) and acc is root:
            continue
        if not A.is_showing(acc):
            continue
        role = A.role(acc)
        name = A.name(acc)
        try:
            description = acc.description or ""
        except Exception:
            description = ""
        if role not in DATA_ROLES and name not in SCREEN_READER_NAMES and shown_untranslated(name):
            bad.append(f"{role} {name!r}")
        if shown_untranslated(description):
            bad.append(f"{role} {name!r} tooltip {description!r}")
        translated += name.startswith("«") + description.startswith("«")
    check(translated > 0, f"{where}: shows translated texts")
    check(not bad, f"{where}: every text is translated" + (f"; not: {bad}" if bad else ""))
    return bad


def walk_menus(root, where):
    bad = []
    for entry in A.menus(root):
        if shown_untranslated(A.name(entry["acc"])):
            bad.append(entry["path"])
    check(bool(A.menus(root)), f"{where}: the menu bar has entries")
    check(not bad, f"{where}: every menu entry is translated" + (f"; not: {bad}" if bad else ""))


def dialog(title_regex, role=None):
    return A.window(app, "re:" + title_regex + ".*", role=role, timeout=10)


def close_with(window, button_regex):
    A.click(A.find(window, role="push button", name="re:" + button_regex, showing=True))


def hover_hints(where):
    """Each toolbar button's status hint while the mouse is over it."""
    bad = []
    for button in A.find_all(ed.main, role="push button", showing=True):
        if A.name(button) not in SCREEN_READER_NAMES:
            continue
        x, y = A.centre(button)
        A.xdo("mousemove", "--sync", x, y)
        A.wait_until(lambda: A.name(ed_status()) != "", timeout=3, what="a hint")
        time.sleep(0.15)
        hint = A.name(ed_status())
        if shown_untranslated(hint):
            bad.append(f"{A.name(button)}: {hint!r}")
    A.xdo("mousemove", "--sync", 5, 5)
    check(not bad, f"{where}: every status hint is translated" + (f"; not: {bad}" if bad else ""))


def ed_status():
    mx, my, mw, mh = A.extents(ed.main)
    bottom = my + mh - 40
    return A.find(app, role="label", pred=lambda a: A.is_showing(a) and A.extents(a)[1] > bottom)


env = {"LANGUAGE": "eo", "QUILLET_TRANSLATIONS": PSEUDO}

ed = Editor(env=env)
app = ed.app
screenshot("translated-main.png")

# The main window with no document: its menus, the toolbar box, the status bar.
walk_menus(ed.main, "the main window's menus")
walk_window(ed.main, "the main window")
check(ed.status().startswith("«"), "the status bar's own text is translated")
hover_hints("the main window's toolbar")

# The help viewer, started by F1, with its find bar open.
A.key("F1")
viewer = A.wait_app(name="re:quillet-help|.*Help.*", timeout=15)
viewer_window = A.wait_until(lambda: next((w for r, t, w in A.windows(viewer) if r == "frame"), None),
                             timeout=10, what="the help viewer's window")
time.sleep(0.5)
A.key("ctrl+f")
time.sleep(0.5)
screenshot("translated-helpviewer.png")
walk_window(viewer_window, "the help viewer", skip_title=True)
os.kill(A._pid(viewer), signal.SIGTERM)


def main_window_active():
    try:
        A.activate_window("^HTML Quillet$")
        return True
    except LookupError:
        return False


A.wait_until(main_window_active, timeout=10, what="the main window back in front")

# About.
A.activate_menu(ed.main, "«Help»/«About»")
about = dialog("«About")
screenshot("translated-about.png")
walk_window(about, "the About box")
close_with(about, "«OK»")
A.gone(app, role="dialog", name="re:«About.*", timeout=10)

# Options, both pages.
A.activate_window("^HTML Quillet")
A.key("ctrl+y")
options = dialog("«Options»")
walk_window(options, "Options, first page")
A.click(A.find(options, role="page tab", name="«Viewing Options»"))
time.sleep(0.3)
screenshot("translated-options.png")
walk_window(options, "Options, second page")
close_with(options, "«Cancel»")
A.gone(app, role="dialog", name="«Options»", timeout=10)

# A document window: its menus, the document toolbar's tooltips and hints.
A.activate_window("^HTML Quillet")
A.key("ctrl+n")
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="a document window")
A.type_text("some words")
typed_texts.add("some words")
screenshot("translated-document.png")
walk_menus(ed.main, "the document window's menus")
walk_window(ed.main, "the main window with a document")
hover_hints("the document toolbar")

# The tag builder in each mode.
for keys, title in [("ctrl+F2", "«Document Setup»"), ("ctrl+d", "«Form Maker»"), ("ctrl+e", "«List Maker»"),
                    ("ctrl+f", "«URL Maker»"), ("ctrl+g", "«Insert Inline Graphic»")]:
    A.focus(ed.editor())
    A.key(keys)
    builder = dialog(title)
    time.sleep(0.3)
    walk_window(builder, f"the tag builder as {title}")
    # The frames that an option brings up.
    for option in ["«Form Element:»", "«Image File:»"]:
        found = A.find_all(builder, role="radio button", name=option, showing=True)
        if found:
            A.click(found[0])
            time.sleep(0.3)
            walk_window(builder, f"the tag builder as {title} with {option}")
    for combo in A.find_all(builder, role="combo box", showing=True):
        lst = next((c for c in A.children(combo) if A.role(c) == "list"), None)
        entries = [A.name(c) for c in A.children(lst)] if lst else []
        bad = [e for e in entries if shown_untranslated(e)]
        check(not bad, f"the tag builder as {title}: the list entries are translated" +
              (f"; not: {bad}" if bad else ""))
    screenshot("translated-builder-%s.png" % re.sub(r"\W", "", title))
    close_with(builder, "«Cancel»")
    A.gone(app, role="dialog", name=title, timeout=10)

# Custom Tags, its notice, and Add New Tag.
A.focus(ed.editor())
A.key("ctrl+z")
custom = A.wait_until(lambda: next((f for t, f in A.subwindows(app) if t.startswith("«Custom Tags")), None),
                      what="the Custom Tags window")
walk_window(custom, "Custom Tags")
A.click(A.find(custom, role="push button", name="«New Tag»"))
notice, title, text = A.message_box(app, timeout=10)
walk_window(notice, "the Custom Tags notice")
close_with(notice, "«OK»")
time.sleep(0.5)
first_row = A.find(custom, role="list", name="«SelectedText Tags:»")
rows = [c for c in A.children(first_row)]
if rows:
    A.click(rows[0])
A.click(A.find(custom, role="push button", name="«New Tag»"))
add = A.wait_until(lambda: next((f for t, f in A.subwindows(app) if t.startswith("«Add New Tag")), None)
                   or next((w for r, t, w in A.windows(app) if t.startswith("«Add New Tag")), None),
                   timeout=10, what="Add New Tag")
screenshot("translated-addtag.png")
walk_window(add, "Add New Tag")
close_with(add, "«Cancel»")
time.sleep(0.5)
close_with(custom, "«Close»")
time.sleep(0.5)

# The find and replace bar, and its messages.
A.focus(ed.editor())
A.key("ctrl+r")
time.sleep(0.5)
field = A.find(ed.main, role="text", name="Find", showing=True)
A.set_text(field, "nowhere")
typed_texts.add("nowhere")
A.key("Return")
time.sleep(0.5)
screenshot("translated-findbar.png")
walk_window(ed.main, "the find and replace bar")
A.key("Escape")

# The HTML check's readout: its count of problems.
A.focus(ed.editor())
A.key("ctrl+End")
A.type_text("<b><p>x")
typed_texts.add("<b><p>x")
A.key("ctrl+shift+k")
time.sleep(1.5)
screenshot("translated-problems.png")
walk_window(ed.main, "the main window with the HTML checked")

# Go to Line.
A.focus(ed.editor())
A.key("ctrl+j")
goto = dialog("«Go to Line»")
walk_window(goto, "Go to Line")
close_with(goto, "«Cancel»")

# Recent Documents.
A.focus(ed.editor())
A.key("ctrl+shift+o")
recent = dialog("«Recent Documents»")
walk_window(recent, "Recent Documents")
A.key("Escape")
A.gone(app, role="dialog", name="«Recent Documents»", timeout=10)

# The quit question; No keeps the program.
A.focus(ed.editor())
A.key("ctrl+q")
question, title, text = A.message_box(app, timeout=10)
screenshot("translated-quit.png")
walk_window(question, "the quit question")
close_with(question, "«&?No»")
ed.kill()

# The save error: a document whose file is in a folder that is not there.
path = os.path.join(ed.dir, "no-such-folder", "page.html")
ed = Editor(env=env, args=[path], workdir=ed.dir)
app = ed.app
# The first run was killed with unsaved text: the recovery dialog offers it.
recovery = dialog("«Recover Unsaved Documents»")
screenshot("translated-recovery.png")
walk_window(recovery, "the recovery dialog")
close_with(recovery, "«Discard»")
A.gone(app, role="dialog", name="«Recover Unsaved Documents»", timeout=10)
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the document window")
A.focus(ed.editor())
A.type_text("x")
A.key("ctrl+s")
error, title, text = A.message_box(app, timeout=10)
screenshot("translated-saveerror.png")
walk_window(error, "the save error")
close_with(error, "«OK»")
ed.kill()
finish()
