#!/usr/bin/env python3
"""Writes the inputs of the large-document benchmark:
- 10mb.rtf: RTF of 10 MB (as bench/richtext makes it);
- 50mb.txt: plain text of 50 MB;
- lines.txt: 700,000 short lines (1.4 MB);
and the hostile but legal ones:
- table-20000.rtf: one table of 20,000 rows (about 1.2 MB);
- nested-1000.rtf: 1,000 tables, each in the cell of the one before
  (about 119 KB);
- line-1mb.txt: 1,000,000 letters without a break.

Usage: generate.py DIR
"""
import importlib.util
import random
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
found = importlib.util.spec_from_file_location("richtext_generate", here.parent / "richtext" / "generate.py")
richtext = importlib.util.module_from_spec(found)
found.loader.exec_module(richtext)

HEADER = r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\froman Times New Roman;}}" "\r\n"


def write_long_table(path, rows):
    parts = [HEADER]
    for row in range(rows):
        parts.append(r"\trowd\cellx4500\cellx9000\intbl row %d\cell cell\cell\row" % row + "\r\n")
    parts.append(r"\pard\par}" "\r\n")
    path.write_bytes("".join(parts).encode("ascii"))


def write_nested_tables(path, depth):
    # A nested table comes before the rest of the cell that holds it: the
    # innermost first, each closed by its row properties.
    parts = [HEADER]
    for level in range(depth, 1, -1):
        parts.append(r"\pard\intbl\itap%d level %d\nestcell{\*\nesttableprops\trowd\trgaph108\cellx9000\nestrow}"
                     r"{\nonesttables\par}" % (level, level) + "\r\n")
    parts.append(r"\pard\intbl\itap1 level 1\cell\trowd\trgaph108\cellx9000\row" "\r\n")
    parts.append(r"\pard\par}" "\r\n")
    path.write_bytes("".join(parts).encode("ascii"))


out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
richtext.write_rtf(out / "10mb.rtf", 10, random.Random(4))
richtext.write_text(out / "50mb.txt", 50, random.Random(5))
(out / "lines.txt").write_bytes(b"x\n" * 700000)
write_long_table(out / "table-20000.rtf", 20000)
write_nested_tables(out / "nested-1000.rtf", 1000)
(out / "line-1mb.txt").write_bytes((b"abcdefghijklmnopqrstuvwxyz" * 40000)[:1000000])
