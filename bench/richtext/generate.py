#!/usr/bin/env python3
"""Writes the benchmark inputs: a realistic RTF file of about 10 MB (many
formatting runs, paragraphs with alignment and indents, \\'hh and \\u
characters, tables, lists) and a plain-text file of about 50 MB.

Usage: generate.py DIR [RTF_MB] [TEXT_MB]
"""
import random
import sys
from pathlib import Path

WORDS = ("the of and to in is was for that with as on by at from report market "
         "quarter growth figure table result customer product service region total "
         "analysis meeting project budget forecast revenue value increase decrease").split()
# Words with characters that Windows-1252 holds (written as \'hh) and
# characters that it does not (written as \uN?).
ACCENTED = [("café", r"caf\'e9"), ("naïve", r"na\'efve"), ("Zürich", r"Z\'fcrich"),
            ("€100", r"\'80100"), ("“quoted”", r"\'93quoted\'94"), ("–", r"\'96")]
UNICODE = [("Жук", r"\u1046?\u1091?\u1082?"), ("中文", r"\u20013?\u25991?"),
           ("Ελλάδα", r"\u917?\u955?\u955?\u940?\u948?\u945?")]

HEADER = (r"{\rtf1\ansi\ansicpg1252\deff0\deflang1033"
          r"{\fonttbl{\f0\froman\fcharset0\fprq2 Times New Roman;}{\f1\fswiss\fcharset0\fprq2 Arial;}"
          r"{\f2\fmodern\fcharset0\fprq1 Courier New;}{\f3\fnil\fcharset2 Symbol;}}" "\r\n"
          r"{\colortbl;\red0\green0\blue0;\red255\green0\blue0;\red0\green112\blue192;"
          r"\red255\green255\blue0;}" "\r\n"
          r"{\stylesheet{\ql\f0\fs24 Normal;}{\s1\ql\sb240\sa60\b\f1\fs32 heading 1;}}" "\r\n"
          r"{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}"
          r"{\levelnumbers;}\f3\fi-360\li720}\listid1}}"
          r"{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}}" "\r\n"
          r"{\info{\title Benchmark}{\author Generator}}" "\r\n")


def sentence(rnd, rtf, words=(6, 16)):
    out = []
    for _ in range(rnd.randint(*words)):
        r = rnd.random()
        if r < 0.04:
            plain, escaped = rnd.choice(ACCENTED)
        elif r < 0.06:
            plain, escaped = rnd.choice(UNICODE)
        else:
            plain = escaped = rnd.choice(WORDS)
        out.append(escaped if rtf else plain)
    return " ".join(out)


def run(rnd):
    text = sentence(rnd, True)
    r = rnd.random()
    if r < 0.15:
        return r"{\b " + text + "}"
    if r < 0.25:
        return r"{\i " + text + "}"
    if r < 0.30:
        return r"{\ul " + text + "}"
    if r < 0.36:
        return r"{\cf%d " % rnd.randint(2, 3) + text + "}"
    if r < 0.39:
        return r"{\f1\fs20 " + text + "}"
    if r < 0.41:
        return r"{\highlight4 " + text + "}"
    return text


def paragraph(rnd):
    align = rnd.choice([r"\ql", r"\ql", r"\ql", r"\qj", r"\qc", r"\qr"])
    indent = rnd.choice(["", "", r"\li720", r"\li360\fi-360", r"\fi720", r"\li1440\ri720"])
    spacing = rnd.choice(["", r"\sa120", r"\sb240\sa120", r"\sl360\slmult1"])
    runs = " ".join(run(rnd) for _ in range(rnd.randint(2, 8)))
    return r"\pard\plain" + align + indent + spacing + r"\f0\fs24 " + runs + r"\par" + "\r\n"


def table(rnd):
    cols = rnd.randint(2, 5)
    width = 9000 // cols
    rows = []
    for _ in range(rnd.randint(2, 6)):
        row = r"\trowd\trgaph108\trleft0" + "".join(r"\cellx%d" % (width * (c + 1)) for c in range(cols))
        for _ in range(cols):
            row += r"\pard\plain\intbl\ql\f0\fs20 " + sentence(rnd, True, (1, 6)) + r"\cell"
        rows.append(row + r"\row" + "\r\n")
    return "".join(rows)


def write_rtf(path, megabytes, rnd):
    size = megabytes * 1024 * 1024
    parts = [HEADER]
    total = len(HEADER)
    n = 0
    while total < size:
        n += 1
        if n % 40 == 0:
            piece = r"\pard\plain\s1\ql\sb240\sa60\b\f1\fs32 Section %d\par" % n + "\r\n"
        elif n % 25 == 0:
            piece = table(rnd)
        elif n % 17 == 0:
            piece = "".join(r"\pard\plain\ls1\fi-360\li720\f0\fs24 {\listtext\f3\'b7\tab}"
                            + sentence(rnd, True) + r"\par" + "\r\n" for _ in range(3))
        else:
            piece = paragraph(rnd)
        parts.append(piece)
        total += len(piece)
    parts.append("}\r\n")
    path.write_bytes("".join(parts).encode("ascii"))


def write_text(path, megabytes, rnd):
    size = megabytes * 1024 * 1024
    lines = []
    total = 0
    while total < size:
        line = sentence(rnd, False) + ("." if rnd.random() < 0.9 else "")
        lines.append(line)
        total += len(line.encode("utf-8")) + 2
    path.write_bytes("\r\n".join(lines).encode("utf-8"))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    rtf_mb = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    text_mb = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    write_rtf(out / "bench.rtf", rtf_mb, random.Random(4))
    write_text(out / "bench.txt", text_mb, random.Random(5))


if __name__ == "__main__":
    main()
