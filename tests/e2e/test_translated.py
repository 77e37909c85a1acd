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

import a11y as A
from e2e import Editor, check, recovered_texts, run_cases, screenshot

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
    """Presses the button and waits for the window to go (a pressed button clicks a moment later)."""
    A.click(A.find(window, role="push button", name="re:" + button_regex, showing=True))
    A.wait_until(lambda: not A.is_showing(window), timeout=10, what="the window closed")


def hover_hints(where):
    """Each toolbar button's status hint while the mouse is over it: read once the status bar
    has changed from what it showed before (two buttons in a row with the same hint wait the
    whole pause)."""
    bad = []
    status = ed_status()
    shown = A.name(status)
    for button in A.find_all(ed.main, role="push button", showing=True):
        if A.name(button) not in SCREEN_READER_NAMES:
            continue
        x, y = A.centre(button)
        A.xdo("mousemove", "--sync", x, y)
        A.wait_for(lambda: A.name(status) not in ("", shown), timeout=3)
        hint = shown = A.name(status)
        if shown_untranslated(hint):
            bad.append(f"{A.name(button)}: {hint!r}")
    A.xdo("mousemove", "--sync", 5, 5)
    check(not bad, f"{where}: every status hint is translated" + (f"; not: {bad}" if bad else ""))


def ed_status():
    mx, my, mw, mh = A.extents(ed.main)
    bottom = my + mh - 40
    return A.find(app, role="label", pred=lambda a: A.is_showing(a) and A.extents(a)[1] > bottom)


env = {"LANGUAGE": "eo", "QUILLET_TRANSLATIONS": PSEUDO}
ed = app = None


def start(document=False, **kw):
    """The editor, translated, with a document window when document is set."""
    global ed, app
    ed = Editor(env=env, **kw)
    app = ed.app
    if document:
        A.activate_window("^HTML Quillet")
        A.key("ctrl+n")
        A.wait_until(lambda: len(A.subwindows(app)) == 1, what="a document window")
        A.type_text("some words")
        typed_texts.add("some words")


def main_window_active():
    try:
        A.activate_window("^HTML Quillet$")
        return True
    except LookupError:
        return False


def case_main_window():
    """The main window with no document: its menus, the toolbar box, the status bar."""
    start()
    screenshot("translated-main.png")
    walk_menus(ed.main, "the main window's menus")
    walk_window(ed.main, "the main window")
    check(ed.status().startswith("«"), "the status bar's own text is translated")
    hover_hints("the main window's toolbar")
    ed.kill()


def case_help_viewer():
    """The help viewer, started by F1, with its find bar open."""
    start()
    A.key("F1")
    viewer = A.wait_app(name="re:quillet-help|.*Help.*", timeout=15)
    viewer_window = A.wait_until(lambda: next((w for r, t, w in A.windows(viewer) if r == "frame"), None),
                                 timeout=10, what="the help viewer's window")
    A.wait_until(lambda: "active" in A.states(viewer_window), timeout=10, what="the help viewer in front")
    A.key("ctrl+f")
    field = A.find(viewer_window, role="text", name="Find", showing=True, timeout=10)
    A.wait_until(lambda: A.is_focused(field), what="the help viewer's find field has the focus")
    screenshot("translated-helpviewer.png")
    walk_window(viewer_window, "the help viewer", skip_title=True)
    os.kill(A._pid(viewer), signal.SIGTERM)
    A.wait_until(main_window_active, timeout=10, what="the main window back in front")
    ed.kill()


def case_dialogs():
    """About, and Options with both pages."""
    start()
    A.activate_menu(ed.main, "«Help»/«About»")
    about = dialog("«About")
    screenshot("translated-about.png")
    walk_window(about, "the About box")
    close_with(about, "«OK»")
    A.gone(app, role="dialog", name="re:«About.*", showing=True, timeout=10)

    A.activate_window("^HTML Quillet")
    A.key("ctrl+y")
    options = dialog("«Options»")
    walk_window(options, "Options, first page")
    A.click(A.find(options, role="page tab", name="«Viewing Options»"))
    A.wait_until(lambda: A.current_tab(A.find(options, role="page tab list")) == "«Viewing Options»",
                 what="the second page of Options")
    screenshot("translated-options.png")
    walk_window(options, "Options, second page")
    close_with(options, "«Cancel»")
    A.gone(app, role="dialog", name="«Options»", showing=True, timeout=10)
    ed.kill()


def case_document():
    """A document window: its menus, the document toolbar's tooltips and hints."""
    start(document=True)
    screenshot("translated-document.png")
    walk_menus(ed.main, "the document window's menus")
    walk_window(ed.main, "the main window with a document")
    hover_hints("the document toolbar")
    ed.kill()


def focus_in(window):
    """Some control of the window has the keyboard focus: it is shown and ready for keys."""
    return any(A.is_focused(a) for a in A.walk(window, prune_hidden=True) if a is not window)


def case_builder():
    """The tag builder in each mode."""
    start(document=True)
    for keys, title in [("ctrl+F2", "«Document Setup»"), ("ctrl+d", "«Form Maker»"), ("ctrl+e", "«List Maker»"),
                        ("ctrl+f", "«URL Maker»"), ("ctrl+g", "«Insert Inline Graphic»")]:
        A.focus(ed.editor())
        A.key(keys)
        builder = dialog(title)
        A.wait_until(lambda: focus_in(builder), what=f"the focus in {title}")
        walk_window(builder, f"the tag builder as {title}")
        # The frames that an option brings up.
        for option in ["«Form Element:»", "«Image File:»"]:
            found = A.find_all(builder, role="radio button", name=option, showing=True)
            if found:
                A.click(found[0])
                A.wait_until(lambda: A.is_checked(found[0]), what=f"{option} chosen")
                walk_window(builder, f"the tag builder as {title} with {option}")
        for combo in A.find_all(builder, role="combo box", showing=True):
            lst = next((c for c in A.children(combo) if A.role(c) == "list"), None)
            entries = [A.name(c) for c in A.children(lst)] if lst else []
            bad = [e for e in entries if shown_untranslated(e)]
            check(not bad, f"the tag builder as {title}: the list entries are translated" +
                  (f"; not: {bad}" if bad else ""))
        screenshot("translated-builder-%s.png" % re.sub(r"\W", "", title))
        close_with(builder, "«Cancel»")
        A.gone(app, role="dialog", name=title, showing=True, timeout=10)
    ed.kill()


def custom_tags_window():
    return next((f for t, f in A.subwindows(app) if t.startswith("«Custom Tags")), None)


def case_custom_tags():
    """Custom Tags, its notice, and Add New Tag."""
    start(document=True)
    A.focus(ed.editor())
    A.key("ctrl+z")
    custom = A.wait_until(custom_tags_window, what="the Custom Tags window")
    walk_window(custom, "Custom Tags")
    A.click(A.find(custom, role="push button", name="«New Tag»"))
    notice, title, text = A.message_box(app, timeout=10)
    walk_window(notice, "the Custom Tags notice")
    close_with(notice, "«OK»")
    A.wait_until(lambda: not any(r == "alert" for r, _, _ in A.windows(app)), what="the notice closed")
    first_row = A.find(custom, role="list", name="«SelectedText Tags:»")
    rows = [c for c in A.children(first_row)]
    if rows:
        A.click(rows[0])
    A.click(A.find(custom, role="push button", name="«New Tag»"))
    add_tag = lambda: next((f for t, f in A.subwindows(app) if t.startswith("«Add New Tag")), None) \
        or next((w for r, t, w in A.windows(app) if t.startswith("«Add New Tag")), None)
    add = A.wait_until(add_tag, timeout=10, what="Add New Tag")
    screenshot("translated-addtag.png")
    walk_window(add, "Add New Tag")
    close_with(add, "«Cancel»")
    A.wait_until(lambda: not add_tag(), what="Add New Tag closed")
    close_with(custom, "«Close»")
    A.wait_until(lambda: not custom_tags_window(), what="the Custom Tags window closed")
    ed.kill()


def case_bars():
    """The find and replace bar and its messages, the HTML check's readout, Go to Line, Recent
    Documents and the quit question."""
    start(document=True)
    A.focus(ed.editor())
    A.key("ctrl+r")
    field = A.find(ed.main, role="text", name="Find", showing=True)
    A.wait_until(lambda: A.is_focused(field), what="the find field has the focus")
    A.set_text(field, "nowhere")
    typed_texts.add("nowhere")
    A.key("Return")
    A.find(ed.main, role="label", name="«Not found»", showing=True)
    screenshot("translated-findbar.png")
    walk_window(ed.main, "the find and replace bar")
    A.key("Escape")

    # The HTML check's readout: its count of problems.
    A.focus(ed.editor())
    A.key("ctrl+End")
    A.type_text("<p>a <b>bold</p>")
    typed_texts.add("<p>a <b>bold</p>")
    A.wait_until(lambda: A.find_all(ed.main, role="label", showing=True,
                                    pred=lambda l: A.name(l).endswith("\u00ab1 problem\u00bb")),
                 timeout=15, what="the count of problems in the readout")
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
    A.gone(app, role="dialog", name="«Recent Documents»", showing=True, timeout=10)

    # The quit question; No keeps the program.
    A.focus(ed.editor())
    A.key("ctrl+q")
    question, title, text = A.message_box(app, timeout=10)
    screenshot("translated-quit.png")
    walk_window(question, "the quit question")
    close_with(question, "«&?No»")
    ed.kill()


def case_recovery():
    """The recovery dialog, after a run killed with unsaved text, and the save error: a
    document whose file is in a folder that is not there."""
    start(document=True)
    A.wait_until(lambda: "some words" in recovered_texts(), timeout=15, what="the text journaled")
    ed.kill()
    path = os.path.join(ed.dir, "no-such-folder", "page.html")
    start(args=[path], workdir=ed.dir)
    recovery = dialog("«Recover Unsaved Documents»")
    screenshot("translated-recovery.png")
    walk_window(recovery, "the recovery dialog")
    close_with(recovery, "«Discard»")
    A.gone(app, role="dialog", name="«Recover Unsaved Documents»", showing=True, timeout=10)
    A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the document window")
    A.focus(ed.editor())
    A.type_text("x")
    A.key("ctrl+s")
    error, title, text = A.message_box(app, timeout=10)
    screenshot("translated-saveerror.png")
    walk_window(error, "the save error")
    close_with(error, "«OK»")
    ed.kill()


run_cases(globals())
