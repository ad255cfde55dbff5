#!/usr/bin/env python3
"""Writes bilder/hevc/HevcTabellen.h and .cpp from the JSON copies of the HEVC tables: CABAC
initial values for I slices, the CABAC state tables, the 4x4 significance context map, the 4:2:2
chroma mode map, the intra angles, the transform matrices and the deblocking thresholds.

Usage: hevc-tabellen.py <folder with the standards' JSON tables> <output folder>
The output is committed; the build never reads the JSON files.
"""
import json
import os
import sys


def lies(ordner, name):
    with open(os.path.join(ordner, "hevc-" + name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def flach(werte):
    aus = []
    for w in werte:
        if isinstance(w, list):
            aus.extend(flach(w))
        else:
            aus.append(w)
    return aus


def feld(typ, name, werte):
    zahlen = flach(werte)
    zeilen = []
    for i in range(0, len(zahlen), 16):
        zeilen.append("    " + ", ".join(str(z) for z in zahlen[i:i + 16]) + ",")
    return "const std::array<%s, %d> %s = {\n%s\n};\n" % (typ, len(zahlen), name, "\n".join(zeilen)), len(zahlen)


def main():
    quelle, ziel = sys.argv[1], sys.argv[2]
    teile = []
    koepfe = []

    def neu(typ, name, werte, kommentar):
        text, n = feld(typ, name, werte)
        teile.append(text)
        koepfe.append("// %s\nextern const std::array<%s, %d> %s;" % (kommentar, typ, n, name))

    init = lies(quelle, "cabac-init-values-i-slice")
    werte = []
    laengen = []
    for element, liste in init["values"]:
        if element == "part_mode":
            liste = init["part_mode_first_four"]
        werte.extend(liste)
        laengen.append(len(liste))
    neu("std::uint8_t", "CabacInitValues", werte,
        "Initial values of the 18 context arrays for I slices, one after another (H.265 9.3.2.2).")
    neu("std::uint8_t", "CabacInitCounts", laengen, "Contexts per array, in the order above.")
    neu("std::uint8_t", "RangeTabLps", lies(quelle, "range-tab-lps")["values"],
        "rangeTabLps[pStateIdx][qRangeIdx], row-major (H.265 9.3.4.3.2).")
    neu("std::uint8_t", "TransIdxLps", lies(quelle, "trans-idx-lps")["values"],
        "State after a least probable symbol (H.265 9.3.4.3.2).")
    neu("std::uint8_t", "SigCtxIdxMap", lies(quelle, "sig-ctx-idx-map")["values"] + [99],
        "ctxIdxMap of 4x4 blocks (H.265 9.3.4.2.5); the 16th entry (3, 3) selects no context.")
    neu("std::uint8_t", "Chroma422ModeMap", lies(quelle, "chroma-422-mode-map")["values"],
        "4:2:2 chroma intra mode mapping (H.265 8.4.3, Table 8-3).")
    neu("std::int8_t", "IntraPredAngle", [0, 0] + lies(quelle, "intra-pred-angle")["values"],
        "intraPredAngle indexed by mode, 0 for modes 0 and 1 (H.265 Table 8-4).")
    neu("std::int16_t", "InvAngle", lies(quelle, "inv-angle")["values"],
        "invAngle of modes 11 to 25 at index mode - 11 (H.265 Table 8-5).")
    neu("std::int8_t", "Dst4x4", lies(quelle, "dst-4x4")["values"],
        "DST-VII, rows of basis functions (H.265 8.6.4.2).")
    for n in (4, 8, 16):
        neu("std::int8_t", "Dct%dx%d" % (n, n), lies(quelle, "transmatrix-%dx%d" % (n, n))["values"],
            "DCT of size %d, rows of basis functions (H.265 8.6.4.2)." % n)
    schwellen = lies(quelle, "deblock-beta-tc")["values"]
    neu("std::uint8_t", "DeblockBeta", schwellen["beta_prime"], "beta' of the deblocking filter, Q 0 to 51 (H.265 Table 8-12).")
    neu("std::uint8_t", "DeblockTc", schwellen["tc_prime"], "tC' of the deblocking filter, Q 0 to 53 (H.265 Table 8-12).")

    kopf = ("#pragma once\n\n// Written by scripts/werkzeuge/hevc-tabellen.py; do not edit.\n\n"
            "#include <array>\n#include <cstdint>\n\nnamespace orvane::bilder::hevc::tabellen {\n\n"
            + "\n\n".join(koepfe) + "\n\n}  // namespace orvane::bilder::hevc::tabellen\n")
    rumpf = ("// Written by scripts/werkzeuge/hevc-tabellen.py; do not edit.\n\n"
             "#include \"bilder/hevc/HevcTabellen.h\"\n\nnamespace orvane::bilder::hevc::tabellen {\n\n"
             + "\n".join(teile) + "\n}  // namespace orvane::bilder::hevc::tabellen\n")
    with open(os.path.join(ziel, "HevcTabellen.h"), "w", encoding="utf-8") as f:
        f.write(kopf)
    with open(os.path.join(ziel, "HevcTabellen.cpp"), "w", encoding="utf-8") as f:
        f.write(rumpf)


if __name__ == "__main__":
    main()
