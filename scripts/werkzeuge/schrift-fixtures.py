#!/usr/bin/python3
"""Writes the small font fixtures of the font tests into tests/daten/schriften/ with fontTools
(Debian's python3-fonttools, installed by scripts/setup). The outputs are committed.

- hmtx-transformiert.woff2: a three-glyph TrueType font packed as WOFF 2.0 with transformed
  glyf, loca and hmtx tables (side bearings dropped, to be taken from the glyphs' xMin).
- hmtx-quelle.ttf: the same font unpacked, for comparison.
- seac.otf: a CFF font whose glyph "Aacute" is the endchar form with the accent operands.
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.psCharStrings import T2CharString
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import woff2

ziel = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "daten", "schriften")
os.makedirs(ziel, exist_ok=True)


def rechteck(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def glyf_schrift(pfad):
    fb = FontBuilder(1000, isTTF=True)
    namen = [".notdef", "A", "B"]
    fb.setupGlyphOrder(namen)
    fb.setupCharacterMap({0x41: "A", 0x42: "B"})
    fb.setupGlyf({".notdef": rechteck(50, 0, 450, 700), "A": rechteck(30, 0, 570, 700), "B": rechteck(80, -10, 520, 690)})
    # Side bearings equal to each glyph's xMin, so that the hmtx transform may drop them.
    fb.setupHorizontalMetrics({".notdef": (500, 50), "A": (600, 30), "B": (650, 80)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Probe", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    fb.save(pfad)


def seac_schrift(pfad):
    fb = FontBuilder(1000, isTTF=False)
    namen = [".notdef", "A", "acute", "Aacute"]
    fb.setupGlyphOrder(namen)
    fb.setupCharacterMap({0x41: "A", 0xB4: "acute", 0xC1: "Aacute"})
    leer = T2CharString(program=[500, "endchar"])
    a = T2CharString(program=[600, 0, 0, "rmoveto", 300, 700, "rlineto", 300, -700, "rlineto", "endchar"])
    akut = T2CharString(program=[300, 100, 800, "rmoveto", 100, 100, "rlineto", 20, -20, "rlineto", "endchar"])
    # Standard Encoding: 65 is A, 194 is acute; the accent sits at (200, 50).
    aakut = T2CharString(program=[600, 200, 50, 65, 194, "endchar"])
    fb.setupCFF("Seac", {"FullName": "Seac"}, {".notdef": leer, "A": a, "acute": akut, "Aacute": aakut}, {})
    fb.setupHorizontalMetrics({n: (600, 0) for n in namen})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Seac", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    fb.save(pfad)


quelle = os.path.join(ziel, "hmtx-quelle.ttf")
glyf_schrift(quelle)
woff2.compress(quelle, os.path.join(ziel, "hmtx-transformiert.woff2"), transform_tables={"glyf", "loca", "hmtx"})
seac_schrift(os.path.join(ziel, "seac.otf"))

# Seeds of the font fuzz target: the fixtures, their WOFF forms and a two-font collection.
from fontTools.ttLib import TTFont, TTCollection
korpus = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz", "korpus", "SchriftFuzz")
os.makedirs(korpus, exist_ok=True)
for name in ("hmtx-quelle.ttf", "seac.otf", "hmtx-transformiert.woff2"):
    with open(os.path.join(ziel, name), "rb") as q, open(os.path.join(korpus, name), "wb") as z:
        z.write(q.read())
for name, flavor in (("hmtx-quelle.woff", "woff"), ("seac.woff2", "woff2")):
    f = TTFont(os.path.join(ziel, name.split(".")[0] + (".ttf" if "hmtx" in name else ".otf")))
    f.flavor = flavor
    f.save(os.path.join(korpus, name))
sammlung = TTCollection()
sammlung.fonts = [TTFont(os.path.join(ziel, "hmtx-quelle.ttf")), TTFont(os.path.join(ziel, "seac.otf"))]
sammlung.save(os.path.join(korpus, "sammlung.ttc"))
sys.exit(0)
