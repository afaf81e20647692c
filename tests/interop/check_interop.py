#!/usr/bin/env python3
"""Checks that RTF written by zhukor-rtf opens in LibreOffice Writer and
AbiWord with the same text and formatting, and its ODT in LibreOffice with the
same text.

For each peer: our RTF goes to the peer, which converts it to text (compared
with our text) and back to RTF; zhukor-rtf reads that RTF again and the two
documents are compared run by run (bold, italic, underline, strike, super and
subscript, colours, font, size, links, alignment, lists, tables, pictures).
Installs the peers with apt-get when they are missing (needs root).

Usage: check_interop.py ZHUKOR_RTF [WORK_DIR]
Exit status 0 when every peer agrees.
"""
import html.parser
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SAMPLE = r"""{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}{\f2\fmodern Courier New;}}
{\colortbl;\red192\green0\blue0;\red0\green112\blue192;\red255\green255\blue0;}
{\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}{\levelnumbers;}}\listid1}
{\list{\listlevel\levelnfc0{\leveltext\'02\'00.;}{\levelnumbers\'01;}}\listid2}}
{\*\listoverridetable{\listoverride\listid1\ls1}{\listoverride\listid2\ls2}}
{\info{\title Interop sample}}
\pard\qc\f1\fs36\b Sample heading\par
\pard\plain\qj\f0\fs24 Plain, {\b bold}, {\i italic}, {\ul underlined}, {\strike struck}, x{\super 2}, H{\sub 2}O, {\cf1 red}, {\cf2\highlight3 blue on yellow}, {\f2 mono}, {\fs32 large}.\par
\pard\qr\li720 Right aligned and indented: caf\'e9 \'80 \u1046?\u1091?\u1082? \u20013?\u25991?\par
\pard\ls1 {\listtext\'b7\tab}first bullet\par
{\listtext\'b7\tab}second bullet\par
\pard\ls2 {\listtext 1.\tab}first number\par
{\listtext 2.\tab}second number\par
\pard See {\field{\*\fldinst HYPERLINK "https://example.org/page"}{\fldrslt the example}} here.\par
\trowd\cellx3000\cellx6000\pard\intbl cell one\cell {\b cell two}\cell\row
\trowd\cellx3000\cellx6000\pard\intbl cell three\cell cell four\cell\row
\pard Picture: {\pict\pngblip\picwgoal600\pichgoal300 89504e470d0a1a0a0000000d4948445200000002000000010802000000
7b40e85b0000000f4944415478da63f8cfc0f01f0004fe01ffb1b3a9d60000000049454e44ae426082} after.\par
\pard Last paragraph.\par}
"""


class Runs(html.parser.HTMLParser):
    """Paragraphs of Qt's HTML as (kind, text, [(text, attributes)])."""

    def __init__(self):
        super().__init__()
        self.paragraphs = []
        self.stack = []
        self.lists = []
        self.cells = 0

    def style(self, attrs):
        out = {}
        # Qt writes list items with two style attributes.
        style = ";".join(v or "" for k, v in attrs if k == "style")
        for part in style.split(";"):
            if ":" not in part:
                continue
            key, value = (x.strip() for x in part.split(":", 1))
            if key == "font-weight" and int(value) >= 600:
                out["bold"] = True
            elif key == "font-style" and value == "italic":
                out["italic"] = True
            elif key == "text-decoration":
                for deco in value.split():
                    if deco in ("underline", "line-through"):
                        out[deco] = True
            elif key == "vertical-align" and value in ("super", "sub"):
                out[value] = True
            elif key in ("color", "background-color"):
                out[key] = value.lower()
            elif key == "font-family":
                out["font"] = value.strip("'").split(",")[0].strip("'")
            elif key == "font-size" and value.endswith("pt"):
                out["size"] = float(value[:-2])
        return out

    def handle_starttag(self, tag, attrs):
        d = dict(attrs)
        attributes = dict(self.stack[-1][1]) if self.stack else {}
        if tag in ("body", "span", "a"):
            attributes.update(self.style(attrs))
            if tag == "a" and d.get("href"):
                attributes["link"] = d["href"]
        elif tag in ("ul", "ol"):
            self.lists.append(tag)
        elif tag == "td":
            self.cells += 1
        elif tag in ("p", "li", "h1", "h2", "h3", "h4", "h5", "h6"):
            attributes.update({k: v for k, v in self.style(attrs).items()
                               if k in ("font", "size", "bold", "italic")})
            kind = []
            align = d.get("align")
            if align and align != "left":
                kind.append(align)
            if tag == "li":
                kind.append(self.lists[-1] if self.lists else "li")
            if self.cells:
                kind.append("cell")
            self.paragraphs.append([" ".join(kind), []])
        elif tag == "img":
            self.text("\ufffc", attributes | {"image": (d.get("width"), d.get("height"))})
        if tag not in ("br", "img", "meta"):
            self.stack.append((tag, attributes))

    def handle_endtag(self, tag):
        while self.stack:
            top, _ = self.stack.pop()
            if top == tag:
                break
        if tag in ("ul", "ol") and self.lists:
            self.lists.pop()
        elif tag == "td":
            self.cells -= 1

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in ("br", "img", "meta"):
            self.handle_endtag(tag)

    def handle_data(self, data):
        if self.stack and self.stack[-1][0] in ("style", "title", "head"):
            return
        if self.paragraphs:
            self.text(data, self.stack[-1][1] if self.stack else {})

    def text(self, data, attributes):
        if not self.paragraphs:
            self.paragraphs.append(["", []])
        runs = self.paragraphs[-1][1]
        if runs and runs[-1][1] == attributes:
            runs[-1] = (runs[-1][0] + data, attributes)
        else:
            runs.append((data, attributes))


def html_of(tool, rtf_path):
    return subprocess.run([tool, "--to", "html", str(rtf_path)], check=True,
                          capture_output=True, text=True).stdout


def paragraphs(tool, rtf_path):
    parser = Runs()
    parser.feed(html_of(tool, rtf_path))
    out = []
    for kind, runs in parser.paragraphs:
        runs = [(re.sub(r"\s+", " ", t), a) for t, a in runs if t]
        text = "".join(t for t, _ in runs).strip()
        if text:
            out.append((kind, text, runs))
    return out


def characters(paras, keep):
    """Each visible character with its attributes, white space dropped."""
    out = []
    for _, _, runs in paras:
        for text, attributes in runs:
            for ch in text:
                if not ch.isspace() and keep(ch):
                    out.append((ch, attributes))
    return out


def compare(ours, theirs, keep):
    problems = []
    def text(t):
        return re.sub(r"\s+", " ", "".join(c for c in t if keep(c))).strip()
    a = [(k, text(t)) for k, t, _ in ours]
    b = [(k, text(t)) for k, t, _ in theirs]
    if [t for _, t in a] != [t for _, t in b]:
        problems.append("paragraph text differs:\n  ours:   %s\n  theirs: %s" % (
            [t for _, t in a], [t for _, t in b]))
    else:
        for (ka, ta), (kb, _) in zip(a, b):
            if ka != kb:
                problems.append("paragraph %r: ours %r, theirs %r" % (ta, ka, kb))
    ca, cb = characters(ours, keep), characters(theirs, keep)
    if "".join(c for c, _ in ca) == "".join(c for c, _ in cb):
        seen = set()
        for (ch, fa), (_, fb) in zip(ca, cb):
            for key in sorted(set(fa) | set(fb)):
                # An empty family is the reader's default font, whatever it is.
                if key == "image" or (key == "font" and not fa.get(key)):
                    continue
                if fa.get(key) != fb.get(key) and (key, fa.get(key), fb.get(key)) not in seen:
                    seen.add((key, fa.get(key), fb.get(key)))
                    problems.append("%s at %r: ours %r, theirs %r" % (key, ch, fa.get(key), fb.get(key)))
    return problems


# What a peer cannot do with any file, ours or Word's: reported, not failed.
KNOWN_LIMITS = {
    "AbiWord": ("AbiWord's headless import keeps no lists, from Word's files either",
                re.compile(r"^paragraph '.*': ours '(ul|ol)', theirs ''$")),
}
# Characters a peer's own RTF export puts in the wrong place (its text export
# has them right, and the text comparison checks them).
MISPLACED_ON_EXPORT = {
    "AbiWord": lambda ch: ord(ch) > 0xFFFF,
}


def ensure_peers():
    missing = [pkg for cmd, pkg in (("soffice", "libreoffice-writer-nogui"), ("abiword", "abiword"))
               if not shutil.which(cmd)]
    if missing:
        subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", *missing], check=True)


def peer_text(txt):
    # Peers print list markers as text; the byte order mark is theirs too.
    lines = (re.sub(r"^([\u2022\u25e6\u25aa\u25cf]|\d+\.)\s+", "", line.replace("\ufeff", "").strip())
             for line in txt.splitlines())
    return [re.sub(r"\s+", " ", line) for line in lines if line]


def check(tool, source, work):
    """Runs one input through every peer; returns True when all agree."""
    work.mkdir(parents=True, exist_ok=True)
    ours = work / "ours.rtf"
    ours.write_bytes(subprocess.run([tool, "--to", "rtf", str(source)], check=True,
                                    capture_output=True).stdout)
    our_paragraphs = paragraphs(tool, ours)
    our_text = peer_text(subprocess.run([tool, "--to", "text", str(ours)], check=True,
                                        capture_output=True, text=True).stdout)
    peers = {
        "LibreOffice": [
            (["soffice", "--headless", "--convert-to", "rtf", "--outdir", str(work / "lo"), str(ours)],
             work / "lo" / "ours.rtf"),
            (["soffice", "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
              str(work / "lo"), str(ours)], work / "lo" / "ours.txt")],
        "AbiWord": [
            (["abiword", "--to=rtf", "--to-name=" + str(work / "abiword.rtf"), str(ours)],
             work / "abiword.rtf"),
            (["abiword", "--to=txt", "--to-name=" + str(work / "abiword.txt"), str(ours)],
             work / "abiword.txt")],
    }
    ok = check_odt(tool, source, work, our_text)
    for name, ((to_rtf, rtf_out), (to_txt, txt_out)) in peers.items():
        problems = []
        for command in (to_rtf, to_txt):
            subprocess.run(command, check=True, capture_output=True, timeout=300)
        theirs_text = peer_text(txt_out.read_text(encoding="utf-8", errors="replace"))
        if [t.replace("\ufffc", "").strip() for t in theirs_text] != [
                t.replace("\ufffc", "").strip() for t in our_text]:
            problems.append("text differs:\n  ours:   %s\n  theirs: %s" % (our_text, theirs_text))
        misplaced = MISPLACED_ON_EXPORT.get(name, lambda ch: False)
        problems += compare(our_paragraphs, paragraphs(tool, rtf_out), lambda ch: not misplaced(ch))
        limit = KNOWN_LIMITS.get(name)
        known = [p for p in problems if limit and limit[1].match(p)]
        problems = [p for p in problems if p not in known]
        print("%s, %s: %s" % (source.name, name,
                              "same text and formatting" if not problems else "DIFFERS"))
        if known:
            print("  known limit (%d paragraphs): %s" % (len(known), limit[0]))
        for p in problems:
            print("  " + p)
        ok = ok and not problems
    return ok


def check_odt(tool, source, work, our_text):
    """Our ODT opens in LibreOffice with our text."""
    odt = work / "ours.odt"
    subprocess.run([tool, "--to", "odt", "-o", str(odt), str(source)], check=True)
    subprocess.run(["soffice", "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                    str(work / "odt"), str(odt)], check=True, capture_output=True, timeout=300)
    theirs = peer_text((work / "odt" / "ours.txt").read_text(encoding="utf-8", errors="replace"))
    same = [t.replace("\ufffc", "").strip() for t in theirs] == [
        t.replace("\ufffc", "").strip() for t in our_text]
    print("%s, LibreOffice from ODT: %s" % (source.name, "same text" if same else "DIFFERS"))
    if not same:
        print("  text differs:\n  ours:   %s\n  theirs: %s" % (our_text, theirs))
    return same


def main():
    tool = sys.argv[1]
    work = Path(sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="interop"))
    work.mkdir(parents=True, exist_ok=True)
    ensure_peers()
    sample = work / "sample.rtf"
    sample.write_text(SAMPLE)
    # The sample, then files as other word processors write them.
    sources = [sample] + sorted((Path(__file__).parent.parent / "richtext" / "data").glob("*.rtf"))
    results = [check(tool, source, work / source.stem) for source in sources]
    print("files in", work)
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
