#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Makes the pseudo-translation the translated walk shows: from the program's template
(SOURCE.ts) quillet_LANG.ts, where every text is its English source wrapped in «», and
qtbase_LANG.ts, the same for the texts Qt gives the standard dialog buttons. Placeholders (%1)
and & accelerators stay inside the wrapped text.
Usage: pseudo_translation.py SOURCE.ts OUTDIR LANG"""
import os
import sys
import xml.etree.ElementTree as ET

# Qt's own texts for QDialogButtonBox / QMessageBox standard buttons.
QT_BUTTONS = ["OK", "Save", "Save All", "Open", "&Yes", "Yes to &All", "&No", "N&o to All", "Abort",
              "Retry", "Ignore", "Close", "Cancel", "Discard", "Help", "Apply", "Reset",
              "Restore Defaults"]


def wrap(text):
    return "\u00ab" + text + "\u00bb"


def write(tree, path, lang):
    root = tree.getroot()
    root.set("language", lang)
    with open(path, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(f, encoding="utf-8", xml_declaration=False)


def main(source, outdir, lang):
    os.makedirs(outdir, exist_ok=True)
    tree = ET.parse(source)
    for message in tree.getroot().iter("message"):
        text = message.findtext("source") or ""
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        translation.text = wrap(text)
    write(tree, os.path.join(outdir, f"quillet_{lang}.ts"), lang)

    ts = ET.Element("TS", version="2.1")
    context = ET.SubElement(ts, "context")
    ET.SubElement(context, "name").text = "QPlatformTheme"
    for text in QT_BUTTONS:
        message = ET.SubElement(context, "message")
        ET.SubElement(message, "source").text = text
        ET.SubElement(message, "translation").text = wrap(text)
    write(ET.ElementTree(ts), os.path.join(outdir, f"qtbase_{lang}.ts"), lang)


if __name__ == "__main__":
    main(*sys.argv[1:4])
