# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""UTF-16 files in a real window: a file with the byte-order mark FF FE shows its text (no NUL
boxes) and "UTF-16LE" in the readout, and Ctrl+S writes it back in UTF-16LE with its mark and
its CR LF line ends; a big-endian one shows "UTF-16BE"."""
import os
import tempfile

import a11y as A
from e2e import Editor, check, finish, screenshot, wait_file

work = tempfile.mkdtemp(prefix="quillet-utf16-")
little = os.path.join(work, "little.html")
big = os.path.join(work, "big.html")
text = "<p>caf\u00e9 \u20ac</p>\r\n<p>two</p>"
with open(little, "wb") as f:
    f.write(b"\xff\xfe" + text.encode("utf-16-le"))
with open(big, "wb") as f:
    f.write(b"\xfe\xff" + text.encode("utf-16-be"))


def readout(ed):
    return ed.readout()


ed = Editor(args=[little], workdir=work)
A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="the UTF-16LE page is open")
box = A.find(dict(A.subwindows(ed.app))[little], role="text", pred=A.editable)
check(A.wait_text(box, "<p>caf\u00e9 \u20ac</p>\n<p>two</p>") == "<p>caf\u00e9 \u20ac</p>\n<p>two</p>",
      "the UTF-16LE file shows its text")
check(A.wait_value(lambda: readout(ed), "Ln 1, Col 1    UTF-16LE    CR LF") == "Ln 1, Col 1    UTF-16LE    CR LF",
      f"the readout names UTF-16LE (got {readout(ed)!r})")
screenshot("utf16-little.png")
A.focus(box)
A.key("ctrl+End")
A.type_text("!")
A.key("ctrl+s")
check(wait_file(little, b"\xff\xfe" + (text + "!").encode("utf-16-le")),
      "Ctrl+S writes UTF-16LE with its mark and CR LF line ends")
ed.kill()

ed = Editor(args=[big], workdir=work)
A.wait_until(lambda: len(A.subwindows(ed.app)) == 1, what="the UTF-16BE page is open")
check(A.wait_value(lambda: readout(ed), "Ln 1, Col 1    UTF-16BE    CR LF") == "Ln 1, Col 1    UTF-16BE    CR LF",
      f"the readout names UTF-16BE (got {readout(ed)!r})")
ed.kill()
finish()
