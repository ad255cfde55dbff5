#!/usr/bin/env python3
"""Turns packed 16-bit RGB (ImageMagick's rgb: output at depth 16) into planar Y'CbCr for x265.

Usage: yuv.py <rgb file> <width> <height> <i400|i420|i422|i444> <bit depth> <output>
"""
import struct
import sys

datei, breite, hoehe, csp, tiefe, ziel = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], int(sys.argv[5]), sys.argv[6]
roh = open(datei, "rb").read()
werte = struct.unpack(">%dH" % (len(roh) // 2), roh)
hoch = (1 << tiefe) - 1
y, cb, cr = [], [], []
for i in range(breite * hoehe):
    r, g, b = (werte[3 * i + k] / 65535.0 for k in range(3))
    yy = 0.299 * r + 0.587 * g + 0.114 * b
    y.append(yy)
    cb.append((b - yy) / 1.772 + 0.5)
    cr.append((r - yy) / 1.402 + 0.5)


def ebene(werte, sx, sy):
    cw, ch = (breite + sx - 1) // sx, (hoehe + sy - 1) // sy
    aus = []
    for j in range(ch):
        for i in range(cw):
            xs = [min(i * sx + a, breite - 1) for a in range(sx)]
            ys = [min(j * sy + a, hoehe - 1) for a in range(sy)]
            s = sum(werte[yy * breite + xx] for yy in ys for xx in xs) / (sx * sy)
            aus.append(max(0, min(hoch, int(round(s * hoch)))))
    return aus


planes = [ebene(y, 1, 1)]
if csp != "i400":
    sx, sy = {"i420": (2, 2), "i422": (2, 1), "i444": (1, 1)}[csp]
    planes += [ebene(cb, sx, sy), ebene(cr, sx, sy)]
with open(ziel, "wb") as f:
    for p in planes:
        f.write(struct.pack("<%d%s" % (len(p), "B" if tiefe == 8 else "H"), *p))
