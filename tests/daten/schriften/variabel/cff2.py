# A small variable font with CFF2 outlines: two masters (wght 100 and 900) built with fontTools'
# FontBuilder, merged by varLib. Glyph "A" is a box whose right edge and top move with the weight.
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.designspaceLib import DesignSpaceDocument, AxisDescriptor, SourceDescriptor
from fontTools import varLib
import os
import tempfile

def master(breite, hoehe, pfad):
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder([".notdef", "A"])
    fb.setupCharacterMap({ord("A"): "A"})
    zeichen = {}
    for name, (w, h) in {".notdef": (0, 0), "A": (breite, hoehe)}.items():
        pen = T2CharStringPen(600, None)
        if w:
            pen.moveTo((100, 0))
            pen.lineTo((100 + w, 0))
            pen.curveTo((100 + w, h / 3), (100 + w, 2 * h / 3), (100 + w, h))
            pen.lineTo((100, h))
            pen.closePath()
        zeichen[name] = pen.getCharString()
    fb.setupCFF("Probe", {"FullName": "Probe"}, zeichen, {})
    fb.setupHorizontalMetrics({".notdef": (600, 0), "A": (600, 100)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Probe", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    fb.save(pfad)

with tempfile.TemporaryDirectory() as ordner:
    duenn, fett = os.path.join(ordner, "duenn.otf"), os.path.join(ordner, "fett.otf")
    master(200, 600, duenn)
    master(600, 700, fett)
    doc = DesignSpaceDocument()
    achse = AxisDescriptor()
    achse.tag, achse.name, achse.minimum, achse.default, achse.maximum = "wght", "Weight", 100, 100, 900
    doc.addAxis(achse)
    for pfad, wert in ((duenn, 100), (fett, 900)):
        s = SourceDescriptor()
        s.path = pfad
        s.location = {"Weight": wert}
        doc.addSource(s)
    font, _, _ = varLib.build(doc)
    font.save(sys.argv[1])
