# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""The find bar in a real window, with real keys: Ctrl+Shift+F opens it with the focus in the
Find field, typing and F3 select the matches in the text, Escape gives the focus back to the
text; Ctrl+R and Replace All replace every match, the file saved holds every other byte as it
was, and Alt+Backspace brings the text back, in the bar too, where a click on a button leaves
the focus in its field; Ctrl+J goes to a line of the file; the bar fits a narrow window."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot, read_bytes as read, wait_file

work = tempfile.mkdtemp(prefix="quillet-find-")
page = os.path.join(work, "page.html")
long_line = "<p>x</p> " * 3000  # shown in pieces
original = ("<html>\r\n<b>Needle</b> one\nneedle two\r\n" + long_line + "\rthird needle\r\nlast").encode()
with open(page, "wb") as f:
    f.write(original)


def selection(acc):
    t = acc.queryText()
    if t.getNSelections() == 0:
        return None
    start, end = t.getSelection(0)
    return start, end, t.getText(start, end)


def caret(acc):
    return acc.queryText().caretOffset


ed = Editor(workdir=work, args=[page])
app = ed.app
A.wait_until(lambda: len(A.subwindows(app)) == 1, what="the file's window")
text = ed.editor()
A.focus(text)
A.key("ctrl+Home")

# Ctrl+Shift+F: the bar, with the focus in its Find field.
A.key("ctrl+shift+f")
field = A.find(app, role="text", label="Find:")
check(A.wait_until(lambda: A.is_focused(field), what="focus in the Find field"), "Ctrl+Shift+F puts the focus in Find")
A.type_text("needle")
# Typing finds the first match after a short pause (any case), F3 the next one.
first = len("<html>\n<b>")
check(A.wait_until(lambda: selection(text) == (first, first + 6, "Needle"), what="the typed search"),
      "typing selects the first match")
A.key("F3")
second = len("<html>\n<b>Needle</b> one\n")
check(A.wait_until(lambda: selection(text) == (second, second + 6, "needle"), what="F3's match"),
      "F3 selects the next match")
check(A.is_focused(field), "the focus stays in the Find field")
screenshot("find-bar.png")

# Escape closes the bar; the text has the focus again.
A.key("Escape")
check(A.wait_until(lambda: A.is_focused(text), what="focus back in the text"), "Escape gives the focus to the text")
check(A.gone(app, role="text", label="Find:", showing=True), "Escape hides the find bar")

# Ctrl+R: the replace field; Replace All replaces the three matches.
A.key("ctrl+r")
field = A.find(app, role="text", label="Find:", showing=True)
check(A.text(field) == "needle", "Ctrl+R takes the selected match as the search text")
replace_field = A.find(app, role="text", label="Replace with:", showing=True)
A.key("Tab")
check(A.wait_until(lambda: A.is_focused(replace_field), what="Tab to Replace with"), "Tab goes to Replace with")
A.type_text("pin")
screenshot("find-bar-replace.png")
A.xclick(A.find(app, role="push button", name="Replace All", showing=True))
replaced = original.replace(b"Needle", b"pin").replace(b"needle", b"pin")
A.wait_until(lambda: "needle" not in A.text(text).lower(), what="Replace All")
check(A.find(app, role="label", name="Replaced 3 matches", showing=True) is not None, "the bar reports 3 matches")
# The click left the focus in the field it came from; Alt+Backspace there undoes the document
# (not a word of the field), and the count goes with it.
check(A.wait_until(lambda: A.is_focused(replace_field), what="focus back in Replace with"),
      "after a click on Replace All the focus is back in Replace with")
A.key("alt+BackSpace")
check(A.wait_until(lambda: "Needle" in A.text(text), what="undo from the bar"),
      "Alt+Backspace in Replace with undoes the Replace All")
check(A.text(replace_field) == "pin", "the field keeps its text")
check(A.gone(app, role="label", name="Replaced 3 matches", showing=True), "undone, the count goes")
A.key("alt+shift+BackSpace")
A.wait_until(lambda: "needle" not in A.text(text).lower(), what="redo from the bar")
A.xclick(A.find(app, role="push button", name="Next", showing=True))
check(A.is_focused(replace_field), "after a click on Next the focus is still in Replace with")
A.focus(field)
A.xclick(A.find(app, role="push button", name="Previous", showing=True))
check(A.wait_until(lambda: A.is_focused(field), what="focus in Find"), "after a click on Previous the focus is back in Find")
A.key("alt+BackSpace")
check(A.wait_until(lambda: "Needle" in A.text(text), what="undo from the Find field"),
      "Alt+Backspace in Find undoes the document")
check(A.text(field) == "needle", "the Find field keeps its text")
A.key("alt+shift+BackSpace")
A.wait_until(lambda: "needle" not in A.text(text).lower(), what="redo from the bar")
A.focus(text)
A.key("ctrl+s")
check(wait_file(page, replaced), "the saved file holds every other byte as it was")

# Alt+Backspace takes the whole Replace All back in one step.
A.key("alt+BackSpace")
A.wait_until(lambda: "Needle" in A.text(text), what="undo")
A.key("ctrl+s")
check(wait_file(page, original), "Alt+Backspace brings back the text byte for byte")

# Ctrl+J: the caret goes to the start of a line of the file, past the long line's pieces; a
# number past the last line, typed whole, goes to the last line.
for line, want in ((3, "needle two"), (5, "third needle"), (999, "last")):
    A.key("ctrl+j")
    dlg = A.window(app, "Go to Line", role="dialog", timeout=5)
    number = A.find(dlg, label="Line number (1 - 6):")
    if line == 3:
        check(A.role(number) == "spin button", "the line number field is found by its label")
        # Over the document window, not the main window.
        (dx, dy), (sx, sy), (mx, my) = A.centre(dlg), A.centre(A.subwindows(app)[0][1]), A.centre(ed.main)
        check(abs(dx - sx) <= 20 and abs(dy - sy) <= 20 and (abs(sx - mx) > 40 or abs(sy - my) > 40),
              f"Go to Line stands over the document window: its middle {dx},{dy}, the window's {sx},{sy}, "
              f"the main window's {mx},{my}")
        screenshot("go-to-line.png")
    A.key("ctrl+a")
    A.type_text(str(line))
    check(A.wait_until(lambda: str(line) in A.text(number), what="the number typed"),
          f"the line number field shows {line} as typed")
    A.key("Return")
    A.gone(app, role="dialog", name="Go to Line", showing=True)
    at = caret(text)
    check(A.text(text)[at:at + len(want)] == want and A.text(text)[at - 1] == "\n",
          f"Ctrl+J {line} puts the caret at the start of the line {want!r}")
A.type_text("X")
A.focus(text)
A.key("ctrl+s")
check(wait_file(page, original.replace(b"\r\nlast", b"\r\nXlast")), "typing there edits the last line")



def bar_fits(what):
    """Every control of the find bar lies inside the bar, over no other (once the bar is laid
    out at its width)."""
    A.wait_for(lambda: (lambda b: not b[1] and len(b[2]) >= 12)(bar_layout()))
    bar, out, shown = bar_layout()
    check(not out and len(shown) >= 12, f"{what}: every control of the bar shows whole ({out}, {len(shown)} shown)")
    return bar


def bar_layout():
    """The find bar, what lies outside it or over another control, and its shown controls."""
    bar = A.find(app, name="Find bar", showing=True)
    bx, by, bw, bh = A.extents(bar)
    shown = [c for c in A.children(bar) if A.is_showing(c) and A.extents(c)[2] > 0]
    out = []
    for c in shown:
        x, y, w, h = A.extents(c)
        if x < bx or y < by or x + w > bx + bw or y + h > by + bh:
            out.append(f"{A.role(c)} {A.name(c)!r} outside")
        for o in shown:
            ox, oy, ow, oh = A.extents(o)
            if o != c and x < ox + ow and ox < x + w and y < oy + oh and oy < y + h:
                out.append(f"{A.name(c)!r} over {A.name(o)!r}")
    return bar, out, shown


# The bar fits its window: at a new window's width and at 320 pixels.
A.key("ctrl+r")
field = A.find(app, role="text", label="Find:", showing=True)
A.wait_until(lambda: A.is_focused(field), what="focus in Find")
A.key("ctrl+a")
A.type_text("(((")
A.xclick(A.find(app, role="check box", name="Regular expression", showing=True))
A.key("Return")
A.find(app, role="label", name="re:Regular expression error.*", showing=True)
bar_fits("a new window's width")
screenshot("find-bar-default.png")
sub = A.subwindows(app)[0][1]
sx, sy, sw, sh = A.extents(sub)
inner = A.extents(A.find(app, name="Find bar", showing=True))[2]
A.xdo("mousemove", "--sync", sx + sw - 2, sy + sh // 2)
A.xdo("mousedown", 1)
A.xdo("mousemove", "--sync", sx + sw - 80, sy + sh // 2)
A.xdo("mousemove", "--sync", sx + sw - 2 - (inner - 320), sy + sh // 2)
A.xdo("mouseup", 1)
A.wait_until(lambda: abs(A.extents(A.find(app, name="Find bar", showing=True))[2] - 320) <= 2, what="the window 320 pixels wide")
bar = bar_fits("320 pixels")
message = A.find(bar, role="label", name="re:Regular expression error.*", showing=True)
check(message is not None, "the whole message is the label's name")
screenshot("find-bar-320.png")
A.key("Escape")

ed.kill()
finish()
