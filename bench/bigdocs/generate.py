#!/usr/bin/env python3
"""Writes the inputs of the large-document benchmark: RTF of 1 MB and 10 MB
and plain text of 50 MB (as bench/richtext makes them) and a text of
700,000 short lines (1.4 MB).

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

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
richtext.write_rtf(out / "1mb.rtf", 1, random.Random(4))
richtext.write_rtf(out / "10mb.rtf", 10, random.Random(4))
richtext.write_text(out / "50mb.txt", 50, random.Random(5))
(out / "lines.txt").write_bytes(b"x\n" * 700000)
