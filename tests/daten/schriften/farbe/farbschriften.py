# Small colour fonts for the colour-glyph tests, built with fontTools' FontBuilder:
#   colr0.ttf  COLR version 0 with a CPAL of two palettes
#   colr1.ttf  COLR version 1 paint graphs (composite, sweep, radial under scales, rotation,
#              a glyph that paints itself, a variable solid)
#   sbix.ttf   sbix strikes of 20 and 40 pixels per em (PNG, a dupe cycle, other graphic types,
#              a PNG whose data does not decode)
import struct
import sys
import zlib

from fontTools.colorLib.builder import buildCOLR, buildCPAL
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables.otTables import PaintFormat
from fontTools.ttLib.tables.sbixGlyph import Glyph as SbixGlyph
from fontTools.ttLib.tables.sbixStrike import Strike as SbixStrike

ziel = sys.argv[1] if len(sys.argv) > 1 else "."


def kasten(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def leer():
    return TTGlyphPen(None).glyph()


def schrift(namen, umrisse, cmap, familie):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(namen)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf({n: umrisse.get(n) or leer() for n in namen})
    fb.setupHorizontalMetrics({n: (600, 0) for n in namen})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": familie, "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    return fb


def png(breite, hoehe, rgba):
    def block(art, daten):
        return struct.pack(">I", len(daten)) + art + daten + struct.pack(">I", zlib.crc32(art + daten) & 0xFFFFFFFF)
    zeilen = b"".join(b"\x00" + bytes(rgba) * breite for _ in range(hoehe))
    return (b"\x89PNG\r\n\x1a\n" + block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 6, 0, 0, 0)) +
            block(b"IDAT", zlib.compress(zeilen)) + block(b"IEND", b""))


# ---- COLR version 0 ----
namen = [".notdef", "A", "unten", "oben", "B"]
fb = schrift(namen, {"unten": kasten(0, 0, 500, 500), "oben": kasten(100, 100, 400, 400), "B": kasten(0, 0, 300, 300)},
             {ord("A"): "A", ord("B"): "B"}, "Farbe Null")
fb.font["COLR"] = buildCOLR({"A": [("unten", 0), ("oben", 0xFFFF), ("unten", 1)], "B": [("unten", 7)]}, version=0)
# Entry 0 of palette 0 is stored as the bytes 10 20 30 FF (blue, green, red, alpha).
fb.font["CPAL"] = buildCPAL([[(0x30 / 255, 0x20 / 255, 0x10 / 255, 1.0), (0, 0, 1, 0.5)],
                             [(1, 0, 0, 1), (0, 1, 0, 1)]])
fb.save(f"{ziel}/colr0.ttf")

# ---- COLR version 1 ----
namen = [".notdef", "komposit", "fegen", "rund2", "rundSchief", "selbst", "dreh", "drehVerlauf", "varSolid", "kasten"]
fb = schrift(namen, {"kasten": kasten(0, 0, 100, 100)}, {0x41 + i: n for i, n in enumerate(namen[1:-1])}, "Farbe Eins")


def solid(index, alpha=1.0):
    return {"Format": PaintFormat.PaintSolid, "PaletteIndex": index, "Alpha": alpha}


def glyph(paint, name="kasten"):
    return {"Format": PaintFormat.PaintGlyph, "Paint": paint, "Glyph": name}


linie = {"Extend": "pad", "ColorStop": [{"StopOffset": 0.0, "PaletteIndex": 0, "Alpha": 1.0},
                                         {"StopOffset": 1.0, "PaletteIndex": 1, "Alpha": 0.5}]}


def radial():
    return {"Format": PaintFormat.PaintRadialGradient, "ColorLine": linie,
            "x0": 10, "y0": 20, "r0": 5, "x1": 30, "y1": 40, "r1": 10}


def transform(xx, yy, kind):
    return {"Format": PaintFormat.PaintTransform, "Paint": kind,
            "Transform": {"xx": xx, "yx": 0, "xy": 0, "yy": yy, "dx": 0, "dy": 0}}


farben = {
    "komposit": {"Format": PaintFormat.PaintComposite, "SourcePaint": glyph(solid(1)),
                 "CompositeMode": "plus", "BackdropPaint": glyph(solid(0))},
    # Biased angles: 180 degrees is stored as 0, 360 as 1.0.
    "fegen": glyph({"Format": PaintFormat.PaintSweepGradient, "ColorLine": linie,
                    "centerX": 50, "centerY": 60, "startAngle": 180, "endAngle": 360}),
    "rund2": glyph(transform(2, 2, radial())),
    "rundSchief": glyph(transform(2, 0.5, radial())),
    "selbst": {"Format": PaintFormat.PaintColrLayers,
               "Layers": [glyph(solid(2)), {"Format": PaintFormat.PaintColrGlyph, "Glyph": "selbst"}]},
    "dreh": {"Format": PaintFormat.PaintRotate, "angle": 90, "Paint": glyph(solid(0))},
    "drehVerlauf": glyph({"Format": PaintFormat.PaintRotate, "angle": 90,
                          "Paint": {"Format": PaintFormat.PaintLinearGradient, "ColorLine": linie,
                                    "x0": 100, "y0": 0, "x1": 200, "y1": 0, "x2": 100, "y2": 100}}),
    "varSolid": glyph({"Format": PaintFormat.PaintVarSolid, "PaletteIndex": 1, "Alpha": 0.5, "VarIndexBase": 0}),
}
fb.font["COLR"] = buildCOLR(farben, version=1)
fb.font["CPAL"] = buildCPAL([[(1, 0, 0, 1), (0, 0, 1, 1), (0, 1, 0, 1)]])
fb.save(f"{ziel}/colr1.ttf")

# ---- sbix ----
namen = [".notdef", "A", "jpeg", "falsch", "kaputt", "dupe5", "leer6", "dupe7"]
fb = schrift(namen, {"kaputt": kasten(0, 0, 400, 400)},
             {ord("A"): "A", ord("J"): "jpeg", ord("F"): "falsch", ord("K"): "kaputt", ord("D"): "dupe5"}, "Farbe Bild")
sbix = newTable("sbix")
for ppem, farbe in ((20, (255, 0, 0, 255)), (40, (0, 0, 255, 255))):
    strike = SbixStrike(ppem=ppem, resolution=72)
    bild = png(ppem, ppem, farbe)
    eintraege = {
        "A": SbixGlyph(glyphName="A", graphicType="png ", imageData=bild, originOffsetX=2, originOffsetY=-3),
        "jpeg": SbixGlyph(glyphName="jpeg", graphicType="jpg ", imageData=b"\xff\xd8\xff\xe0" + bytes(40)),
        "falsch": SbixGlyph(glyphName="falsch", graphicType="png ", imageData=b"kein Bild" * 4),
        # A valid PNG header whose image data is damaged.
        "kaputt": SbixGlyph(glyphName="kaputt", graphicType="png ", imageData=bild[:33] + b"\x00\x00\x00\x05IDATxxxxx"),
    }
    if ppem == 20:
        eintraege["dupe5"] = SbixGlyph(glyphName="dupe5", graphicType="dupe", imageData=struct.pack(">H", 7))
        eintraege["dupe7"] = SbixGlyph(glyphName="dupe7", graphicType="dupe", imageData=struct.pack(">H", 5))
    else:
        eintraege["dupe5"] = SbixGlyph(glyphName="dupe5", graphicType="png ", imageData=bild)
    for n in namen:
        strike.glyphs[n] = eintraege.get(n) or SbixGlyph(glyphName=n)
    sbix.strikes[ppem] = strike
fb.font["sbix"] = sbix
fb.save(f"{ziel}/sbix.ttf")
