#!/usr/bin/env python3
"""Cuts the OBU stream of an AVIF file's primary item out at its iloc extents and writes it raw.

Usage: avif-obu.py <in.avif> <out.obu>
"""
import struct
import sys


def boxen(daten, anfang, ende):
    p = anfang
    while p + 8 <= ende:
        groesse, art = struct.unpack(">I4s", daten[p:p + 8])
        kopf = 8
        if groesse == 1:
            groesse = struct.unpack(">Q", daten[p + 8:p + 16])[0]
            kopf = 16
        elif groesse == 0:
            groesse = ende - p
        yield art.decode("latin-1"), p + kopf, p + groesse
        p += groesse


def zahl(daten, p, n):
    return int.from_bytes(daten[p:p + n], "big") if n else 0, p + n


def main():
    daten = open(sys.argv[1], "rb").read()
    meta = next((a, b) for art, a, b in boxen(daten, 0, len(daten)) if art == "meta")
    inhalt = {art: (a, b) for art, a, b in boxen(daten, meta[0] + 4, meta[1])}
    a, _ = inhalt["pitm"]
    version = daten[a]
    primaer, _ = zahl(daten, a + 4, 2 if version == 0 else 4)
    a, _ = inhalt["iloc"]
    version = daten[a]
    p = a + 4
    groessen = daten[p]
    basis = daten[p + 1]
    offsetLaenge, laengeLaenge = groessen >> 4, groessen & 15
    basisLaenge, indexLaenge = basis >> 4, (basis & 15) if version in (1, 2) else 0
    p += 2
    anzahl, p = zahl(daten, p, 2 if version < 2 else 4)
    for _ in range(anzahl):
        item, p = zahl(daten, p, 2 if version < 2 else 4)
        if version in (1, 2):
            p += 2
        p += 2
        basisWert, p = zahl(daten, p, basisLaenge)
        teile, p = zahl(daten, p, 2)
        stuecke = []
        for _ in range(teile):
            _, p = zahl(daten, p, indexLaenge)
            off, p = zahl(daten, p, offsetLaenge)
            laenge, p = zahl(daten, p, laengeLaenge)
            stuecke.append(daten[basisWert + off:basisWert + off + laenge])
        if item == primaer:
            open(sys.argv[2], "wb").write(b"".join(stuecke))
            return
    sys.exit("primary item not in iloc")


main()
