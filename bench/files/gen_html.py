#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The HTML Quillet developers
"""Generate deterministic, realistic-looking HTML test inputs for the editor benchmarks.

Multi-line files: nested block and inline tags with attributes, entities, prose,
CRLF line ends, every line between 60 and 200 characters (the last line may be
shorter).  The single-line file has the same kind of markup with no line break
at all.  Output is a pure function of (size, seed), so reruns produce identical
bytes.

Usage:
    gen_html.py [--out DIR] [--seed N] [--sizes 1M,10M,50M] [--single-line 5M]

Writes DIR/bench_1M.html, DIR/bench_10M.html, DIR/bench_50M.html and
DIR/bench_5M_oneline.html (default DIR=/tmp/peers-bench-inputs) and prints
each file's name, size, line count and longest line.
"""
import argparse
import os
import random
import sys

WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod "
         "tempor incididunt ut labore et dolore magna aliqua enim ad minim veniam "
         "quis nostrud exercitation ullamco laboris nisi aliquip ex ea commodo "
         "consequat duis aute irure in reprehenderit voluptate velit esse cillum "
         "fugiat nulla pariatur excepteur sint occaecat cupidatat non proident sunt "
         "culpa qui officia deserunt mollit anim id est laborum editor window "
         "document markup table anchor heading paragraph list item caf\u00e9 "
         "na\u00efve r\u00e9sum\u00e9 \u00fcber stra\u00dfe").split()
ENTITIES = ("&amp;", "&lt;", "&gt;", "&nbsp;", "&copy;", "&quot;", "&#8212;")
INLINE = ("b", "i", "em", "strong", "code", "span", "a", "small", "abbr")
BLOCK = ("div", "section", "article", "ul", "table", "blockquote")
CLASSES = ("note", "lead", "warn", "nav-item", "col-md-6", "muted", "intro", "x1")

MIN_LINE, MAX_LINE = 60, 200


def attrs(rng, tag):
    parts = []
    if rng.random() < 0.5:
        parts.append('class="%s"' % " ".join(rng.sample(CLASSES, rng.randint(1, 3))))
    if rng.random() < 0.2:
        parts.append('id="n%d"' % rng.randint(0, 999999))
    if tag == "a":
        parts.append('href="https://example.org/%s/%d.html"' % (rng.choice(WORDS), rng.randint(1, 9999)))
        if rng.random() < 0.3:
            parts.append('title="%s"' % " ".join(rng.choice(WORDS) for _ in range(3)))
    if tag == "span" and rng.random() < 0.3:
        parts.append('style="color:#%06x;font-weight:bold"' % rng.randint(0, 0xFFFFFF))
    return (" " + " ".join(parts)) if parts else ""


def text_token(rng):
    r = rng.random()
    if r < 0.04:
        return rng.choice(ENTITIES)
    if r < 0.16:
        t = rng.choice(INLINE)
        inner = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))
        return "<%s%s>%s</%s>" % (t, attrs(rng, t), inner, t)
    w = rng.choice(WORDS)
    if rng.random() < 0.08:
        w += rng.choice(".,;:!?")
    return w


def prose_line(rng, indent, target, max_len=MAX_LINE, min_len=MIN_LINE):
    """One physical line of text content, between min_len and max_len chars."""
    s = " " * indent
    while len(s) < target:
        tok = text_token(rng)
        if len(s) + 1 + len(tok) > max_len:
            if len(s) >= min_len:
                break
            tok = rng.choice(WORDS)  # short filler keeps us under the cap
            if len(s) + 1 + len(tok) > max_len:
                break
        s += (" " if len(s) > indent else "") + tok
    return s


def pad_tag_line(rng, indent, tag_text):
    """A tag line; pads short ones with a comment so that it reaches MIN_LINE."""
    s = " " * indent + tag_text
    if len(s) < MIN_LINE:
        need = MIN_LINE - len(s) - 9  # len(" <!--  -->") - 1
        filler = ""
        while len(filler) < need:
            filler += (" " if filler else "") + rng.choice(WORDS)
        s += " <!-- %s -->" % filler
    return s


def block_lines(rng, depth):
    """Yield lines for one nested block element."""
    indent = 2 * depth
    tag = rng.choice(BLOCK) if depth < 6 else "p"
    if tag == "ul":
        yield pad_tag_line(rng, indent, "<ul%s>" % attrs(rng, "ul"))
        for _ in range(rng.randint(2, 6)):
            head = "<li%s>" % attrs(rng, "li")
            room = MAX_LINE - (indent + 2) - len(head) - len("</li>")
            body = prose_line(rng, 0, rng.randint(20, room), max_len=room, min_len=10)
            yield pad_tag_line(rng, indent + 2, head + body + "</li>")
        yield pad_tag_line(rng, indent, "</ul>")
        return
    if tag == "table":
        yield pad_tag_line(rng, indent, '<table class="data" border="1" cellpadding="2">')
        for _ in range(rng.randint(2, 5)):
            cells, room = "", MAX_LINE - (indent + 2) - len("<tr></tr>")
            for _ in range(rng.randint(3, 6)):
                cell = "<td>%s</td>" % " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))
                if len(cells) + len(cell) > room:
                    break
                cells += cell
            yield pad_tag_line(rng, indent + 2, "<tr>%s</tr>" % cells)
        yield pad_tag_line(rng, indent, "</table>")
        return
    yield pad_tag_line(rng, indent, "<%s%s>" % (tag, attrs(rng, tag)))
    for _ in range(rng.randint(1, 4)):
        r = rng.random()
        if r < 0.35 and depth < 6:
            yield from block_lines(rng, depth + 1)
        elif r < 0.45:
            h = "h%d" % rng.randint(2, 4)
            yield pad_tag_line(rng, indent + 2, "<%s%s>%s</%s>" % (
                h, attrs(rng, h), " ".join(rng.choice(WORDS) for _ in range(rng.randint(3, 8))), h))
        else:
            yield pad_tag_line(rng, indent + 2, "<p%s>" % attrs(rng, "p"))
            for _ in range(rng.randint(1, 5)):
                yield prose_line(rng, indent + 4, rng.randint(MIN_LINE, MAX_LINE))
            yield pad_tag_line(rng, indent + 2, "</p>")
    yield pad_tag_line(rng, indent, "</%s>" % tag)


HEAD = [
    '<!DOCTYPE html PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">',
    '<html lang="en"><!-- generated benchmark input; every line is 60 to 200 characters -->',
    '<head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><!-- pad -->',
    '<title>Benchmark document for editor load and scroll timings</title><!-- pad pad -->',
    '<link rel="stylesheet" type="text/css" href="style/main.css" media="screen"><!-- p -->',
    '</head><body bgcolor="#FFFFFF" text="#000000" link="#0000FF" vlink="#800080">',
]
TAIL = ['</body><!-- end of generated document, closing the html element below -->', '</html>']


def make_multiline(size, seed):
    rng = random.Random(seed)
    eol = "\r\n"
    out, total = [], 0
    for line in HEAD:
        out.append(line + eol)
        total += len((line + eol).encode())
    tail = "".join(l + eol for l in TAIL).encode()
    n = 0
    while True:
        for line in block_lines(rng, 1):
            b = (line + eol).encode()
            if total + len(b) + len(tail) > size:
                break
            out.append(line + eol)
            total += len(b)
        else:
            n += 1
            continue
        break
    data = "".join(out).encode() + tail
    return data


def make_single_line(size, seed):
    rng = random.Random(seed)
    chunks, total = [], 0
    start = "".join(HEAD)
    end = "".join(TAIL)
    chunks.append(start)
    total = len(start.encode()) + len(end.encode())
    while True:
        piece = "".join(l.strip() for l in block_lines(rng, 1))
        b = len(piece.encode())
        if total + b > size:
            break
        chunks.append(piece)
        total += b
    chunks.append(end)
    return "".join(chunks).encode()


def parse_size(s):
    s = s.strip().upper()
    mult = 1
    if s.endswith("M"):
        mult, s = 1 << 20, s[:-1]
    elif s.endswith("K"):
        mult, s = 1 << 10, s[:-1]
    return int(float(s) * mult)


def describe(path, data):
    lines = data.split(b"\n")
    longest = max(len(l) for l in lines)
    crlf = data.count(b"\r\n")
    print("%s\t%d bytes\t%d lines\tlongest %d\tCRLF %d" % (path, len(data), len(lines), longest, crlf))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default="/tmp/peers-bench-inputs")
    ap.add_argument("--seed", type=int, default=20240601)
    ap.add_argument("--sizes", default="1M,10M,50M")
    ap.add_argument("--single-line", default="5M", help="size of the one-line file ('' to skip)")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for tok in [t for t in a.sizes.split(",") if t]:
        data = make_multiline(parse_size(tok), a.seed)
        path = os.path.join(a.out, "bench_%s.html" % tok.upper())
        with open(path, "wb") as f:
            f.write(data)
        describe(path, data)
    if a.single_line:
        data = make_single_line(parse_size(a.single_line), a.seed + 1)
        path = os.path.join(a.out, "bench_%s_oneline.html" % a.single_line.upper())
        with open(path, "wb") as f:
            f.write(data)
        describe(path, data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
