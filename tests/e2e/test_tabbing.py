# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The keyboard alone, in a real window: Tab and Shift+Tab through every dialog and through the
custom tags window. In each, Tab reaches every shown control exactly once per round (an option
group once, at its selected option) and Shift+Tab visits the same controls in the opposite
order. Enter on a focused button of the tag builder presses it; Enter elsewhere presses
nothing. Each mode of the tag builder opens with the focus on its first field."""
import atexit
import os
import shutil
import tempfile

import a11y as A
from e2e import Editor, check, run_cases, screenshot

CONTROLS = {"push button", "check box", "radio button", "text", "combo box", "page tab list", "list"}


def parent(acc):
    try:
        return acc.parent
    except Exception:
        return None


def stop_of(acc):
    """The Tab stop an accessible stands for: an editable list for its text field, the option
    group (the options' frame) for an option."""
    p = parent(acc)
    if A.role(acc) == "text" and p is not None and A.role(p) == "combo box":
        return p
    return acc


def key_of(acc):
    if A.role(acc) == "radio button":
        return ("option group", parent(acc).path)
    return (A.role(acc), acc.path)


def label_of(acc):
    if A.role(acc) == "radio button":
        return "options of " + A.name(acc)
    return f"{A.role(acc)} {A.name(acc)!r}"


def shown_controls(win):
    """Every shown control of the window that takes the keyboard, one entry per option group."""
    stops = {}
    for acc in A.walk(win, prune_hidden=True):
        if acc is win or A.role(acc) not in CONTROLS or not A.is_showing(acc):
            continue
        if "focusable" not in A.states(acc) or not A.is_enabled(acc):
            continue
        acc = stop_of(acc)
        if A.role(acc) == "text" and not A.editable(acc):
            continue
        stops.setdefault(key_of(acc), label_of(acc))
    return stops


def focused(win):
    hit = None
    for acc in A.walk(win, prune_hidden=True):
        if acc is not win and A.role(acc) in CONTROLS and A.is_focused(acc):
            hit = stop_of(acc)
    return hit


def one_name_each(win, what):
    """Every shown control has a name, and at most one label gives it (the frame a control
    stands in labels it as a group, which is not its name)."""
    bad = []
    for acc in A.walk(win, prune_hidden=True):
        if acc is win or A.role(acc) not in CONTROLS or not A.is_showing(acc):
            continue
        labels = [A.name(l) for l in A.labelled_by(acc) if A.role(l) == "label"]
        if not A.name(acc) or len(labels) > 1:
            bad.append(f"{A.role(acc)} {A.name(acc)!r} labelled by {labels}")
    check(not bad, f"{what}: every control has exactly one name {bad}")


def press(keys, win, before):
    """Presses keys in win and returns the focused control after it: once the focus has left
    before (None: a window with one control, where it stays and no sign tells that the key was
    seen; the key's own pause is the wait there)."""
    A.key(keys, delay=0.12 if before is None else 0)
    if before is not None:
        A.wait_for(lambda: (lambda now: now is not None and key_of(now) != key_of(before))(focused(win)))
    return focused(win)


def tab_round(win, what):
    """Tabs once round the window each way; checks each shown control is reached once."""
    one_name_each(win, what)
    want = shown_controls(win)
    rounds = {}
    off_selection = []
    for keys in ("Tab", "shift+Tab"):
        seen = []
        for _ in range(len(want)):
            acc = press(keys, win, focused(win) if len(want) > 1 else None)
            seen.append(key_of(acc) if acc is not None else None)
            if acc is not None and A.role(acc) == "radio button" and not A.is_checked(acc):
                group = [o for o in A.children(parent(acc)) if A.role(o) == "radio button"]
                if any(A.is_checked(o) for o in group):
                    off_selection.append(A.name(acc))
        rounds[keys] = seen
        names = [want.get(k, str(k)) for k in seen]
        check(sorted(map(str, seen)) == sorted(map(str, want)),
              f"{what}: {keys} reaches each of the {len(want)} shown controls once: {names}")
    check(not off_selection, f"{what}: an option group is entered on its selected option {off_selection}")
    forward, backward = rounds["Tab"], rounds["shift+Tab"]
    # From where the forward round ended, backwards gives the same round the other way.
    check(backward == list(reversed(forward))[1:] + [forward[-1]],
          f"{what}: Shift+Tab goes the same way back")


def dialog(app, title):
    return A.window(app, title)


def builder(app, keys, title, choose=(), protocol=None):
    A.activate_window("^HTML Quillet")
    A.key(keys)
    dlg = dialog(app, title)
    for name in choose:
        option = A.find(dlg, role="radio button", name=name, showing=True)
        A.click(option)
        A.wait_until(lambda: A.is_checked(option), what=f"{name} chosen")
    if protocol:
        A.choose(A.find(dlg, role="combo box", label="Protocol:"), protocol)
    A.focus(A.find(dlg, role="push button", name="Cancel"))
    return dlg


def enter_presses_nothing(app, dlg, title):
    """Enter on the focused field, then Tab: once the Tab is seen to move the focus on in the
    dialog, the Enter before it has been seen, and the dialog is still there."""
    before = focused(dlg)
    A.key("Return")
    A.key("Tab")
    A.wait_for(lambda: (lambda now: now is not None and key_of(now) != key_of(before))(focused(dlg)))
    return A.find_all(app, role="dialog", name=title, showing=True) != []


work = tempfile.mkdtemp(prefix="quillet-tabbing-")
# Removed however the test ends.
atexit.register(shutil.rmtree, work, True)


def editor(document=False):
    """The editor, with a document window when document is set."""
    ed = Editor(settings_text="[NormTags]\nTag1=<hr>\n", workdir=tempfile.mkdtemp(dir=work))
    if document:
        A.activate_window("^HTML Quillet")
        A.key("ctrl+n")
        A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="a document window")
    return ed


def case_about():
    ed = editor()
    app = ed.app
    A.activate_menu(app, "Help/About")
    box = dialog(app, "About HTML Quillet")
    tab_round(box, "About")
    A.click(A.find(box, role="push button", name="OK"))
    A.gone(app, role="dialog", name="About HTML Quillet")
    ed.kill()


def case_options():
    """Options, both pages."""
    ed = editor()
    app = ed.app
    A.activate_window("^HTML Quillet")
    A.key("ctrl+y")
    dlg = dialog(app, "Options")
    tab_round(dlg, "Options, General")
    A.click(A.find(dlg, role="page tab", name="Viewing Options"))
    A.wait_until(lambda: A.current_tab(A.find(dlg, role="page tab list")) == "Viewing Options",
                 what="the Viewing Options page")
    tab_round(dlg, "Options, Viewing Options")
    screenshot("tabbing-options.png")
    A.click(A.find(dlg, role="push button", name="Cancel"))
    A.gone(app, role="dialog", name="Options")
    ed.kill()


def modes(rows, first_field):
    """The tag builder in one mode: the rows (keys, title, options chosen, protocol, what) with
    the panels their options show; then, twice, it opens with the focus on its first field
    (first_field: its role, and the label of a field), with its focus frame, and Enter there
    presses nothing (the second use opens there again, whatever the first one ended on)."""
    ed = editor(document=True)
    app = ed.app
    for keys, title, choose, protocol, what in rows:
        dlg = builder(app, keys, title, choose, protocol)
        tab_round(dlg, what)
        screenshot("tabbing-" + what.replace(",", "").replace(":", "").replace(" ", "-") + ".png")
        A.click(A.find(dlg, role="push button", name="Cancel"))
        A.gone(app, role="dialog", name=title, showing=True)
    keys, title = rows[0][0], rows[0][1]
    for use in (1, 2):
        A.activate_window("^HTML Quillet")
        A.key(keys)
        dlg = dialog(app, title)
        A.wait_until(lambda: focused(dlg) is not None, what=f"the focus in {title}")
        acc = focused(dlg)
        got = A.role(acc) + (":" + A.name(A.labelled_by(acc)[0]) if A.labelled_by(acc) else "")
        check(got == first_field or (first_field == "radio button" and A.role(acc) == first_field),
              f"{title} (use {use}) opens with the focus on its first field: {got}")
        if use == 1:
            screenshot("tabbing-first-field-" + title.replace(" ", "-") + ".png")
        check(enter_presses_nothing(app, dlg, title), f"{title}: Enter on the first field presses no button")
        A.focus(A.find(dlg, role="push button", name="OK" if use == 1 else "Cancel"))
        A.click(A.find(dlg, role="push button", name="Cancel"))
        A.gone(app, role="dialog", name=title, showing=True)
    ed.kill()


def case_link():
    modes([("ctrl+f", "URL Maker", (), None, "link"),
           ("ctrl+f", "URL Maker", (), "mailto:", "link, mailto:")], "combo box:Protocol:")


def case_graphic():
    modes([("ctrl+g", "Insert Inline Graphic", ("No Border",), "http://", "inline graphic")], "radio button")


def case_list():
    modes([("ctrl+e", "List Maker", (), None, "list, nothing chosen"),
           ("ctrl+e", "List Maker", ("End List", "Numbered List"), None, "list, end numbered")], "radio button")


def case_form():
    modes([("ctrl+d", "Form Maker", ("Start Form:  GET Action:",), None, "form, GET start"),
           ("ctrl+d", "Form Maker", ("Form Element:", "Text Area"), None, "form, text area"),
           ("ctrl+d", "Form Maker", ("Form Element:", '"Submit" Button'), None, "form, submit button")],
          "radio button")


def case_setup():
    modes([("ctrl+F2", "Document Setup", ("Single Color:",), None, "document setup, single colour"),
           ("ctrl+F2", "Document Setup", ("Image File:",), None, "document setup, image file")], "radio button")


def case_link_keys():
    """Server, Directory and File Name backwards from OK; Enter in a field presses nothing;
    Enter or Space on a focused button presses it."""
    ed = editor(document=True)
    app = ed.app
    dlg = builder(app, "ctrl+f", "URL Maker")
    A.focus(A.find(dlg, role="push button", name="OK"))
    order = []
    for _ in range(4):
        acc = press("shift+Tab", dlg, focused(dlg))
        order.append(A.role(acc) + ":" + A.name(A.labelled_by(acc)[0]) if acc else None)
    check(order == ["combo box:File Name:", "combo box:Directory:", "combo box:Server:", "combo box:Protocol:"],
          f"Shift+Tab from OK goes through File Name, Directory, Server, Protocol: {order}")

    A.focus(A.find(dlg, role="combo box", label="Protocol:"))
    check(enter_presses_nothing(app, dlg, "URL Maker"), "Enter in a field presses no button")
    A.focus(A.find(dlg, role="push button", name="Cancel"))
    A.key("Return")
    check(A.gone(app, role="dialog", name="URL Maker", showing=True), "Enter on the focused Cancel button presses it")
    text = ed.editor()
    A.activate_window("^HTML Quillet")
    A.focus(text)
    A.type_text("Home")
    A.key("shift+Home")
    dlg = builder(app, "ctrl+f", "URL Maker")
    A.set_text(A.find(dlg, role="combo box", label="Protocol:"), "")
    A.set_text(A.find(dlg, role="combo box", label="Server:"), "a/")
    A.focus(A.find(dlg, role="push button", name="OK"))
    A.key("space")
    check(A.gone(app, role="dialog", name="URL Maker", showing=True), "Space on the focused OK button presses it")
    check(A.wait_text(text, '<a href="a/">Home</a>') == '<a href="a/">Home</a>', "and the link is written")
    ed.kill()


def case_custom_tags():
    """The custom tags window and the add-tag dialog."""
    ed = editor(document=True)
    app = ed.app
    A.activate_window("^HTML Quillet")
    A.key("ctrl+z")
    A.wait_until(lambda: "Custom Tags" in dict(A.subwindows(app)), what="the custom tags window")
    tags = dict(A.subwindows(app))["Custom Tags"]
    A.focus(A.find(tags, role="push button", name="Close"))
    tab_round(tags, "Custom Tags")
    A.xclick(A.find_all(tags, role="list item")[0])
    A.click(A.find(tags, role="push button", name="New Tag"))
    dlg = dialog(app, "Add New Tag")
    tab_round(dlg, "Add New Tag")
    A.click(A.find(dlg, role="push button", name="Cancel"))
    A.gone(app, role="dialog", name="Add New Tag")
    ed.kill()


def case_quit():
    """The quit question."""
    ed = editor(document=True)
    app = ed.app
    A.activate_window("^HTML Quillet")
    A.focus(ed.editor())
    A.key("ctrl+q")
    box, title, _ = A.message_box(app)
    tab_round(box, "the quit question")
    A.click(A.find(box, role="push button", name="re:&?No"))
    ed.kill()


run_cases(globals())
