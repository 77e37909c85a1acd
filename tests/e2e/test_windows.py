# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Document windows arranged as users arrange them, in a real window, with one, two and five
windows: Cascade, Tile, a maximized window, New File and Load File while it is maximized, the
custom tags window opened over it, and Tile and Cascade with the custom tags window open; the
Window menu checks the active window. After
each step every document window lies inside the area with its title bar (or, maximized, fills
the area with its caption in the main window's) and a text box a few lines high."""
import atexit
import os
import shutil
import tempfile

import a11y as A
from e2e import Editor, check, file_dialog_enter, run_cases, screenshot

FEW_LINES = 60  # pixels: four lines of text and more


def documents(app):
    return [(t, f) for t, f in A.subwindows(app) if t != "Custom Tags"]


def custom_tags(app):
    return dict(A.subwindows(app)).get("Custom Tags")


def inside(outer, inner):
    ox, oy, ow, oh = outer
    x, y, w, h = inner
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def maximized(frame):
    return "resizable" not in A.states(frame)


def observe(ed, want_maximized):
    """What verify checks, as (ok, what) pairs, and the document windows."""
    app = ed.app
    area = A.extents(A.find(app, role="layered pane"))
    docs = documents(app)
    bad = []
    shown_maximized = []
    for title, frame in docs:
        box = A.extents(frame)
        text = A.find(frame, role="text", pred=A.editable)
        tx, ty, tw, th = A.extents(text)
        if maximized(frame):
            shown_maximized.append(title)
            if box != area:
                bad.append(f"{title} maximized at {box}, the area is {area}")
        elif not inside(area, box):
            bad.append(f"{title} at {box} leaves the area {area}")
        elif ty - box[1] < 12:
            bad.append(f"{title} at {box} shows no title bar above its text at {ty}")
        if not inside(box, (tx, ty, tw, th)):
            bad.append(f"{title}: its text box at {(tx, ty, tw, th)} is cut off by its frame at {box}")
        if th < FEW_LINES:
            bad.append(f"{title}: text box only {th} pixels high")
    out = [(not bad, "every document window inside the area and usable" + ("; " + "; ".join(bad) if bad else ""))]
    if want_maximized is None:
        out.append((not shown_maximized, f"no document window is maximized ({shown_maximized})"))
    else:
        out.append((len(shown_maximized) == 1, f"one document window is maximized ({shown_maximized})"))
        caption = A.name(ed.main)
        out.append((caption == f"HTML Quillet - [{want_maximized}]", f"the main caption names it ({caption!r})"))
    tool = custom_tags(app)
    if tool is not None:
        box = A.extents(tool)
        out.append((not maximized(tool) and inside(area, box) and box != area,
                    f"the custom tags window keeps its own size and frame ({box})"))
    return out, docs


def verify(ed, step, want_maximized=None):
    """Every document window inside the area and usable; want_maximized: the title of the one
    window that is to be maximized (None: none is). Waits for the windows to settle there (a
    window's frame and its text box are laid out after it is shown or moved)."""
    A.wait_for(lambda: all(ok for ok, _ in observe(ed, want_maximized)[0]))
    results, docs = observe(ed, want_maximized)
    for ok, what in results:
        check(ok, f"{step}: {what}")
    return docs


def new_file(app):
    count = len(documents(app))
    if documents(app):
        A.activate_menu(app, "File/New File")
    else:
        A.key("ctrl+n")
    A.wait_until(lambda: len(documents(app)) == count + 1, what="one more document window")


def load_file(app, path):
    count = len(documents(app))
    A.key("ctrl+o")
    file_dialog_enter(app, "Open HTML File", path)
    A.wait_until(lambda: len(documents(app)) == count + 1, what="the loaded document's window")


def window_menu(app, item):
    """Cascade or Tile: the windows are arranged when the menu entry's action has returned."""
    A.activate_menu(app, "Window/" + item)


def maximize(frame):
    """A double-click on the title bar, as a user maximizes a window."""
    x, y, w, h = A.extents(frame)
    A.xdo("mousemove", "--sync", x + w // 2, y + 8)
    A.xdo("click", "--repeat", 2, "--delay", 60, 1)
    A.wait_until(lambda: maximized(frame), what="the window maximized")


work = tempfile.mkdtemp(prefix="quillet-windows-")
# Removed however the test ends.
atexit.register(shutil.rmtree, work, True)
page = os.path.join(work, "page.html")
with open(page, "w") as f:
    f.write("<p>loaded</p>\n")

def arrange(count):
    """The steps with count document windows, in an editor of their own."""
    run_dir = os.path.join(work, f"run{count}")
    os.makedirs(run_dir)
    ed = Editor(workdir=run_dir)
    app = ed.app
    for _ in range(count):
        new_file(app)
    label = f"{count} window{'s' if count > 1 else ''}"

    if count == 2:
        # The Window menu lists the windows and checks the active one, the last opened.
        A.xclick(A.menu_item(app, "Window"))
        listed = lambda: [m for m in A.menus(app) if m["path"] == "Window/Untitled" and A.is_showing(m["acc"])]
        A.wait_until(lambda: len(listed()) == 2, what="the Window menu open")
        A.wait_for(lambda: [m["checked"] for m in listed()] == [False, True])
        screenshot("windows-menu.png")
        check([m["checked"] for m in listed()] == [False, True],
              f"the Window menu checks the active window: {[m['checked'] for m in listed()]}")
        A.key("Escape")
        A.key("Escape")

    window_menu(app, "Cascade")
    verify(ed, f"{label}, Cascade")
    screenshot(f"windows-{count}-cascade.png")
    window_menu(app, "Tile")
    verify(ed, f"{label}, Tile")
    screenshot(f"windows-{count}-tile.png")

    maximize(documents(app)[-1][1])
    new_file(app)
    verify(ed, f"{label}, New File while maximized", want_maximized="Untitled")
    screenshot(f"windows-{count}-newfile-maximized.png")
    load_file(app, page)
    verify(ed, f"{label}, Load File while maximized", want_maximized=page)
    screenshot(f"windows-{count}-loadfile-maximized.png")

    A.key("ctrl+z")
    A.wait_until(lambda: custom_tags(app) is not None and A.extents(custom_tags(app))[2] > 0,
                 what="the custom tags window")
    verify(ed, f"{label}, Custom Tags while maximized", want_maximized=page)
    screenshot(f"windows-{count}-customtags-maximized.png")

    if count == 1:
        # A double-click on its title bar does not maximize the fixed-size tool window either.
        # The click back on the document below comes after it, so once that click is seen to
        # have made the document active, the double-click has been seen too.
        tool = custom_tags(app)
        x, y, w, h = A.extents(tool)
        A.xdo("mousemove", "--sync", x + w // 2, y + 8)
        A.xdo("click", "--repeat", 2, "--delay", 60, 1)

    # Back to the maximized document, which stays maximized, then Tile with the tool window open.
    tool_box = A.extents(custom_tags(app))
    area = A.extents(A.find(app, role="layered pane"))
    A.xdo("mousemove", "--sync", area[0] + 5 if tool_box[0] > area[0] + 20 else area[0] + area[2] - 30,
          area[1] + area[3] // 2)
    A.xdo("click", 1)
    A.wait_until(lambda: "Window" in [A.name(m) for m in A.children(A.menu_bar(ed.main))],
                 what="the document menu bar")
    if count == 1:
        verify(ed, "a double-click on the custom tags window's title", want_maximized=page)
    verify(ed, f"{label}, the document active again", want_maximized=page)
    window_menu(app, "Tile")
    docs = verify(ed, f"{label}, Tile with Custom Tags open")
    tool = A.extents(custom_tags(app))
    under = [t for t, f in docs if overlap(A.extents(f), tool)]
    check(not under, f"{label}: no tiled window lies under the custom tags window ({under})")
    screenshot(f"windows-{count}-tile-customtags.png")
    window_menu(app, "Cascade")
    verify(ed, f"{label}, Cascade with Custom Tags open")
    screenshot(f"windows-{count}-cascade-customtags.png")
    ed.kill()


def case_one():
    arrange(1)


def case_two():
    arrange(2)


def case_five():
    arrange(5)


run_cases(globals())
