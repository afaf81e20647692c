#!/usr/bin/env python3
"""Compares how the editor reads RTF files with how LibreOffice reads them.

For each file, interop_formats (built with the test build) prints the
paragraphs the editor's reader makes, and LibreOffice converts the file to
flat ODT. The paragraphs are matched by their text; for each matched pair the
alignment, the indents (left, right, first line), the spacing (before, after,
line) and, character by character, bold, italic, underline, strike, size,
font, colour, background and raised or lowered text are compared. Sizes and
fonts are compared for the script of each character (Western, East Asian or
complex), as LibreOffice keeps one of each.

Usage: compare_reading.py INTEROP_FORMATS [--work DIR] [--min-paragraphs PERCENT]
                          [--verbose] [FILE...]
Without FILEs: the real files in tests/interop/real and tests/richtext/data,
then files that LibreOffice and AbiWord write from tests/interop/sources
(each when installed), then the editor's own RTF of the real files.
Exit status 1 when the paragraph agreement on the real files, leaving out
the paragraphs that LibreOffice misreads in a known way (KNOWN_MISREADINGS),
is below --min-paragraphs (default 0: report only).
"""
import argparse
import difflib
import json
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent
NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "svg": "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
}
PARAGRAPH_KEYS = ("align", "left", "right", "first", "before", "after", "line")
CHARACTER_KEYS = ("bold", "italic", "underline", "strike", "size", "font", "color", "background", "position")
# Lengths agree within a quarter point: both sides keep twips, rounded.
TOLERANCE = 0.25


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


def length(value):
    """An ODF length in points; None for what is not a length."""
    m = re.fullmatch(r"(-?[\d.]+)(in|cm|mm|pt|pc|px)", value or "")
    if not m:
        return None
    factor = {"in": 72, "cm": 72 / 2.54, "mm": 72 / 25.4, "pt": 1, "pc": 12, "px": 0.75}[m.group(2)]
    return float(m.group(1)) * factor


# Scripts, as both readers decide them: complex scripts, East Asian, the rest.
def script_of(ch):
    c = ord(ch)
    if (0x0590 <= c <= 0x08FF or 0x0900 <= c <= 0x0DFF or 0x0E00 <= c <= 0x0FFF or 0x1000 <= c <= 0x109F
            or 0x1780 <= c <= 0x17FF or 0xFB1D <= c <= 0xFDFF or 0xFE70 <= c <= 0xFEFE):
        return "complex"
    if (0x1100 <= c <= 0x11FF or 0x2E80 <= c <= 0x2FDF or 0x3000 <= c <= 0x9FFF or 0xA000 <= c <= 0xA4CF
            or 0xAC00 <= c <= 0xD7AF or 0xF900 <= c <= 0xFAFF or 0xFE30 <= c <= 0xFE4F
            or 0xFF00 <= c <= 0xFFEF or c >= 0x20000):
        return "asian"
    if ch.isalpha():
        return "western"
    return None  # takes the script of the letter before it


def scripts(text):
    out, current = [], "western"
    for ch in text:
        current = script_of(ch) or current
        out.append(current)
    return out


class Odt:
    """Paragraphs of a flat ODT with their resolved formats."""

    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.fonts = {}
        for face in root.iter(q("style:font-face")):
            family = face.get(q("svg:font-family"), face.get(q("style:name")))
            self.fonts[face.get(q("style:name"))] = family.strip("'\"")
        self.styles = {}  # (family, name) -> element
        self.defaults = {}  # family -> element
        self.lists = {}  # list style name -> {level: (margin-left, text-indent)}
        for section in (root.find(q("office:styles")), root.find(q("office:automatic-styles"))):
            if section is None:
                continue
            for el in section:
                if el.tag == q("style:style"):
                    self.styles[(el.get(q("style:family")), el.get(q("style:name")))] = el
                elif el.tag == q("style:default-style"):
                    self.defaults[el.get(q("style:family"))] = el
                elif el.tag == q("text:list-style"):
                    self.lists[el.get(q("style:name"))] = self.list_levels(el)
        self.automatic = {(el.get(q("style:family")), el.get(q("style:name")))
                          for el in root.find(q("office:automatic-styles")) or []
                          if el.tag == q("style:style")}
        self.paragraphs = []
        self.walk(root.find(q("office:body")).find(q("office:text")), None, 0)

    def list_levels(self, el):
        levels = {}
        for level in el:
            number = int(level.get(q("text:level"), "1"))
            align = level.find(".//" + q("style:list-level-label-alignment"))
            props = level.find(q("style:list-level-properties"))
            if align is not None:
                levels[number] = (length(align.get(q("fo:margin-left"))) or 0.0,
                                  length(align.get(q("fo:text-indent"))) or 0.0)
            elif props is not None:
                before = length(props.get(q("text:space-before"))) or 0.0
                width = length(props.get(q("text:min-label-width"))) or 0.0
                levels[number] = (before + width, -width)
        return levels

    def chain(self, family, name):
        """The style and its parents, nearest first, then the default."""
        out, seen = [], set()
        while name and (family, name) in self.styles and name not in seen:
            seen.add(name)
            el = self.styles[(family, name)]
            out.append(el)
            name = el.get(q("style:parent-style-name"))
        if family in self.defaults:
            out.append(self.defaults[family])
        return out

    @staticmethod
    def props(chain, kind):
        merged = {}
        for el in reversed(chain):
            p = el.find(q(kind))
            if p is not None:
                merged.update(p.attrib)
        return merged

    def text_props(self, chain, inherited):
        out = dict(inherited)
        for el in reversed(chain):
            p = el.find(q("style:text-properties"))
            if p is None:
                continue
            if q("fo:color") in p.attrib and q("style:use-window-font-color") not in p.attrib:
                out.pop(q("style:use-window-font-color"), None)
            for key, value in p.attrib.items():
                if value.endswith("%") and "font-size" in key and key in out:
                    base = length(out[key])
                    if base is not None:
                        value = "%.3fpt" % (base * float(value[:-1]) / 100)
                out[key] = value
        return out

    def walk(self, el, list_style, depth):
        for child in el:
            tag = child.tag
            if tag in (q("text:p"), q("text:h")):
                self.paragraph(child, list_style, depth)
            elif tag == q("text:list"):
                self.walk(child, child.get(q("text:style-name")) or list_style, depth + 1)
            elif tag in (q("text:list-item"), q("text:list-header"), q("text:section"), q("table:table"),
                         q("table:table-row"), q("table:table-cell"), q("table:table-header-rows"),
                         q("table:table-rows")):
                self.walk(child, list_style, depth)

    def paragraph(self, el, list_style, depth):
        name = el.get(q("text:style-name"))
        chain = self.chain("paragraph", name)
        p = self.props(chain, "style:paragraph-properties")
        own = {}
        if chain and ("paragraph", name) in self.automatic:
            node = chain[0].find(q("style:paragraph-properties"))
            own = dict(node.attrib) if node is not None else {}
        left = length(p.get(q("fo:margin-left"))) or 0.0
        first = length(p.get(q("fo:text-indent"))) or 0.0
        if depth:
            style = list_style or next((s.get(q("style:list-style-name")) for s in chain
                                        if s.get(q("style:list-style-name"))), None)
            level = self.lists.get(style, {}).get(depth)
            # A list level places its paragraphs unless the paragraph's own
            # format says otherwise.
            if level:
                if q("fo:margin-left") not in own:
                    left = level[0]
                if q("fo:text-indent") not in own:
                    first = level[1]
        align = {"start": "left", "left": "left", "end": "right", "right": "right", "center": "center",
                 "justify": "justify"}.get(p.get(q("fo:text-align"), "start"), "left")
        # The nearest style that sets the line spacing sets it in whichever
        # of its three ways.
        spacing = {}
        spacing_from_style = False
        for style in chain:
            node = style.find(q("style:paragraph-properties"))
            keys = (q("fo:line-height"), q("style:line-height-at-least"), q("style:line-spacing"))
            if node is not None and any(k in node.attrib for k in keys):
                spacing = {k: node.get(k) for k in keys if k in node.attrib}
                spacing_from_style = style is not chain[0] or ("paragraph", name) not in self.automatic
                break
        line = None
        height = spacing.get(q("fo:line-height"))
        if height and height.endswith("%"):
            line = None if float(height[:-1]) == 100 else ["percent", float(height[:-1])]
        elif height and length(height) is not None:
            line = ["exact", length(height)]
        elif length(spacing.get(q("style:line-height-at-least"))):
            line = ["atleast", length(spacing.get(q("style:line-height-at-least")))]
        # The space after that the paragraph's styles give, without its own
        # format: a \pard that resets one spacing resets them all.
        named = chain[1:] if chain and ("paragraph", name) in self.automatic else chain
        style_after = length(self.props(named, "style:paragraph-properties").get(q("fo:margin-bottom"))) or 0.0
        base = self.text_props(chain, {})
        runs = []
        self.inline(el, base, runs)
        self.paragraphs.append({
            "text": "".join(t for t, _ in runs), "list": bool(depth), "align": align, "left": left,
            "right": length(p.get(q("fo:margin-right"))) or 0.0, "first": first,
            "before": length(p.get(q("fo:margin-top"))) or 0.0,
            "after": length(p.get(q("fo:margin-bottom"))) or 0.0, "line": line, "runs": runs,
            "line_from_style": spacing_from_style, "style_after": style_after})

    def inline(self, el, props, runs):
        if el.text:
            runs.append((el.text, props))
        for child in el:
            tag = child.tag
            if tag == q("text:span"):
                self.inline(child, self.text_props(self.chain("text", child.get(q("text:style-name"))), props),
                            runs)
            elif tag in (q("text:a"), q("text:meta"), q("text:bookmark-ref"), q("text:reference-ref"),
                         q("text:page-number"), q("text:date"), q("text:time"), q("text:sequence"),
                         q("text:title"), q("text:span-ignored")):
                self.inline(child, props, runs)
            elif tag == q("text:s"):
                runs.append((" " * int(child.get(q("text:c"), "1")), props))
            elif tag == q("text:tab"):
                runs.append(("\t", props))
            elif tag == q("text:line-break"):
                runs.append(("\u2028", props))
            elif tag == q("draw:frame"):
                runs.append(("\ufffc", props))
            elif tag.startswith("{%s}" % NS["text"]) and child.tag not in (
                    q("text:note"), q("text:bookmark"), q("text:bookmark-start"), q("text:bookmark-end"),
                    q("text:soft-page-break"), q("text:reference-mark"), q("text:reference-mark-start"),
                    q("text:reference-mark-end")):
                self.inline(child, props, runs)
            if child.tail:
                runs.append((child.tail, props))

    def character(self, props, script):
        suffix = {"western": "", "asian": "-asian", "complex": "-complex"}[script]

        def get(key, prefix="fo"):
            # Western properties are fo:key (style:font-name), the others
            # style:key-asian and style:key-complex.
            return props.get("{%s}%s%s" % (NS["style" if suffix else prefix], key, suffix))
        weight = get("font-weight") or "normal"
        size = get("font-size")
        font = get("font-name", "style")
        color = props.get(q("fo:color"))
        if props.get(q("style:use-window-font-color")) == "true":
            color = None
        background = props.get(q("fo:background-color"))
        position = (props.get(q("style:text-position")) or "").split()
        raised = None
        if position:
            shift = position[0]
            if shift == "super" or (shift.endswith("%") and float(shift[:-1]) > 0):
                raised = "super"
            elif shift == "sub" or (shift.endswith("%") and float(shift[:-1]) < 0):
                raised = "sub"
        return {
            "bold": weight == "bold" or (weight.isdigit() and int(weight) >= 600),
            "italic": (get("font-style") or "normal") in ("italic", "oblique"),
            "underline": props.get(q("style:text-underline-style"), "none") != "none",
            "strike": props.get(q("style:text-line-through-style"), "none") != "none",
            "size": length(size) if size else None,
            "font": self.fonts.get(font, font),
            "color": None if color in (None, "#000000") else color.lower(),
            "background": None if background in (None, "transparent") else background.lower(),
            "position": raised,
        }


def ours_character(run):
    color = run.get("color")
    return {
        "bold": run["bold"], "italic": run["italic"], "underline": run["underline"], "strike": run["strike"],
        "size": run.get("size"), "font": run.get("font"),
        "color": None if color in (None, "#000000") else color, "background": run.get("background"),
        "position": run.get("position"),
    }


def normal(text):
    text = text.replace("\u00ad", "").replace("\ufffc", "").replace("\u2028", " ").replace("\t", " ")
    return re.sub(r"\s+", " ", text).strip()


# LibreOffice's readings that the file contradicts, each with its reason;
# a paragraph counts as misread only when every format that differs is one.
KNOWN_MISREADINGS = {
    # \pard resets the line spacing to single, as Word shows it (the cells of
    # a Word table, under its table style). LibreOffice keeps the line spacing
    # of its default paragraph style (Word's Normal) while its own reading of
    # the same paragraph takes the reset of the space after from that \pard:
    # no reading of the file gives one without the other.
    "line": lambda ours, theirs: (ours["line"] is None and theirs["line"] is not None and theirs["line_from_style"]
                                  and same("after", ours["after"], theirs["after"])
                                  and not same("after", theirs["after"], theirs["style_after"])),
    # A list paragraph's \li720\fi-720 (as TextEdit writes it, \ls after the
    # indents): LibreOffice takes neither the paragraph's nor its list level's
    # left indent (0) but keeps the first-line indent, so its own PDF draws
    # the label in the page's margin, left of where the file's indents can put
    # anything.
    "left": lambda ours, theirs: (theirs["list"] and same("first", ours["first"], theirs["first"])
                                  and abs(theirs["left"]) <= TOLERANCE and ours["left"] + ours["first"] >= 0
                                  and theirs["left"] + theirs["first"] < 0),
}


class Tally:
    def __init__(self):
        self.paragraphs = self.agreeing = self.unmatched = self.characters = self.misread = 0
        self.by_key = {k: 0 for k in PARAGRAPH_KEYS}
        self.char_by_key = {k: 0 for k in CHARACTER_KEYS}

    def add(self, other):
        for name in ("paragraphs", "agreeing", "unmatched", "characters", "misread"):
            setattr(self, name, getattr(self, name) + getattr(other, name))
        for k in PARAGRAPH_KEYS:
            self.by_key[k] += other.by_key[k]
        for k in CHARACTER_KEYS:
            self.char_by_key[k] += other.char_by_key[k]

    def summary(self):
        def pct(n, total):
            return "%.1f %%" % (100.0 * n / total) if total else "-"
        lines = ["paragraphs matched %d (unmatched %d), all formats agree %s; %s when the %d that "
                 "LibreOffice misreads count as agreeing" % (self.paragraphs, self.unmatched, pct(self.agreeing, self.paragraphs),
                                           pct(self.agreeing + self.misread, self.paragraphs), self.misread)]
        lines.append("  differing: " + ", ".join("%s %d" % (k, v) for k, v in self.by_key.items() if v)
                     if any(self.by_key.values()) else "  differing: none")
        lines.append("characters %d, agree: %s" % (self.characters, ", ".join(
            "%s %s" % (k, pct(self.characters - v, self.characters)) for k, v in self.char_by_key.items())))
        return "\n".join(lines)

    def paragraph_agreement(self):
        """Agreement on the paragraphs that LibreOffice reads as the file says."""
        return 100.0 * (self.agreeing + self.misread) / self.paragraphs if self.paragraphs else 100.0


def same(key, a, b):
    if key in ("left", "right", "first", "before", "after"):
        return abs(a - b) <= TOLERANCE
    if key == "line":
        if a is None or b is None:
            return a == b
        # Multiples are 240ths of a line in the file; each side rounds them
        # to whole percents its own way.
        return a[0] == b[0] and abs(a[1] - b[1]) <= (1.0 if a[0] == "percent" else TOLERANCE)
    if key == "size":
        return a is None or b is None or abs(a - b) < 0.01
    if key == "font":
        # A run without a font is in the reader's default, whatever it is.
        return not a or not b or a.lower() == b.lower()
    return a == b


def compare(ours, theirs, odt, verbose, name):
    tally = Tally()
    a = [normal(p["text"]) for p in ours]
    b = [normal(p["text"]) for p in theirs]
    matcher = difflib.SequenceMatcher(None, a, b, autojunk=False)
    pairs = []
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag == "equal":
            pairs += list(zip(range(i1, i2), range(j1, j2)))
        else:
            tally.unmatched += max(i2 - i1, j2 - j1)
            if verbose:
                print("  %s: unmatched: ours %r, LibreOffice %r" % (
                    name, [t[:30] for t in a[i1:i2]], [t[:30] for t in b[j1:j2]]))
    for i, j in pairs:
        mine, lo = ours[i], theirs[j]
        tally.paragraphs += 1
        differing = [k for k in PARAGRAPH_KEYS if not same(k, mine[k], lo[k])]
        for k in differing:
            tally.by_key[k] += 1
        if not differing:
            tally.agreeing += 1
        elif all(k in KNOWN_MISREADINGS and KNOWN_MISREADINGS[k](mine, lo) for k in differing):
            tally.misread += 1
            if verbose:
                print("  %s: paragraph %r: LibreOffice misreads %s" % (name, a[i][:40], ", ".join(differing)))
        elif verbose:
            print("  %s: paragraph %r: %s" % (name, a[i][:40], ", ".join(
                "%s ours %s LibreOffice %s" % (k, mine[k], lo[k]) for k in differing)))
        our_chars = [(ch, ours_character(run)) for run in mine["runs"] for ch in run["text"]]
        their_chars = [(ch, props) for text, props in lo["runs"] for ch in text]
        our_text = "".join(c for c, _ in our_chars)
        their_text = "".join(c for c, _ in their_chars)
        if our_text != their_text:
            continue
        reported = set()
        for (ch, fa), (_, props), script in zip(our_chars, their_chars, scripts(our_text)):
            if ch.isspace() or ch in "\ufffc\u00ad":
                continue
            fb = odt.character(props, script)
            tally.characters += 1
            for k in CHARACTER_KEYS:
                if not same(k, fa[k], fb[k]):
                    tally.char_by_key[k] += 1
                    if verbose and (k, fa[k], fb[k]) not in reported:
                        reported.add((k, fa[k], fb[k]))
                        print("  %s: %s at %r in %r: ours %r, LibreOffice %r" % (
                            name, k, ch, a[i][:30], fa[k], fb[k]))
    return tally


def soffice(args, work):
    profile = (work / "lo-profile").resolve().as_uri()
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", *args],
                   check=True, capture_output=True, timeout=600)


def check_file(tool, path, work, verbose):
    out = work / "lo"
    out.mkdir(parents=True, exist_ok=True)
    soffice(["--convert-to", "fodt", "--outdir", str(out), str(path)], work)
    odt = Odt(out / (path.stem + ".fodt"))
    ours = json.loads(subprocess.run([tool, str(path)], check=True, capture_output=True).stdout)
    return compare(ours, odt.paragraphs, odt, verbose, path.name)


def written_by_others(work):
    """The sources written as RTF by LibreOffice and AbiWord."""
    made = []
    out = work / "written"
    out.mkdir(parents=True, exist_ok=True)
    for source in sorted((HERE / "sources").glob("*")):
        if shutil.which("soffice"):
            target = out / ("libreoffice-" + source.stem + ".rtf")
            html = ["--infilter=HTML (StarWriter)"] if source.suffix == ".html" else []
            soffice(html + ["--convert-to", "rtf", "--outdir", str(out / "lo"), str(source)], work)
            shutil.move(str(out / "lo" / (source.stem + ".rtf")), target)
            made.append(target)
        if shutil.which("abiword") and source.suffix == ".html":
            target = out / ("abiword-" + source.stem + ".rtf")
            subprocess.run(["abiword", "--to=rtf", "--to-name=" + str(target), str(source)],
                           check=True, capture_output=True, timeout=300)
            made.append(target)
    return made


def written_by_us(rtf_tool, files, work):
    out = work / "ours"
    out.mkdir(parents=True, exist_ok=True)
    made = []
    for path in files:
        target = out / ("zhukor-" + path.name)
        target.write_bytes(subprocess.run([rtf_tool, "--to", "rtf", str(path)], check=True,
                                          capture_output=True).stdout)
        made.append(target)
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tool")
    parser.add_argument("files", nargs="*", type=Path)
    parser.add_argument("--work", type=Path)
    parser.add_argument("--min-paragraphs", type=float, default=0)
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_intermixed_args()
    work = args.work or Path(tempfile.mkdtemp(prefix="compare-reading"))
    work.mkdir(parents=True, exist_ok=True)
    if args.files:
        groups = [("given files", args.files)]
    else:
        real = sorted((HERE / "real").glob("*.rtf")) + sorted((HERE.parent / "richtext" / "data").glob("*.rtf"))
        groups = [("real files", real), ("written by LibreOffice and AbiWord", written_by_others(work))]
        rtf_tool = Path(args.tool).resolve().parent.parent.parent / "tools" / "zhukor-rtf"
        if rtf_tool.exists():
            groups.append(("written by zhukor-rtf from the real files", written_by_us(rtf_tool, real, work)))
    first = None
    for title, files in groups:
        total = Tally()
        print("== %s" % title)
        for path in files:
            tally = check_file(args.tool, path, work, args.verbose)
            print("%-44s paragraphs %3d/%3d agree, unmatched %d" % (
                path.name, tally.agreeing, tally.paragraphs, tally.unmatched))
            total.add(tally)
        print(total.summary())
        if first is None:
            first = total
    print("files in", work)
    if first is not None and first.paragraph_agreement() < args.min_paragraphs:
        print("paragraph agreement %.1f %% is below %.1f %%" % (first.paragraph_agreement(), args.min_paragraphs))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
