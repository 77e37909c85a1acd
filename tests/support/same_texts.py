# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Exits 0 when two translation files hold the same texts (context, source, comment), in any
order; else names the texts only one of them holds and exits 1."""
import sys
import xml.etree.ElementTree as ET


def texts(path):
    out = set()
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            out.add((name, message.findtext("source"), message.findtext("comment")))
    return out


made, kept = texts(sys.argv[1]), texts(sys.argv[2])
for t in sorted(made - kept, key=str):
    print("missing from the template:", t)
for t in sorted(kept - made, key=str):
    print("in the template but no longer in the sources:", t)
sys.exit(0 if made == kept else 1)
