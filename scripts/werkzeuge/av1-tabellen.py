#!/usr/bin/env python3
"""Writes bilder/av1/Av1Tabellen.h and .cpp from the JSON copies of the AV1 tables: the default
CDFs (coefficient CDFs with the quantiser context as first index), the quantiser lookups and the
block and transform size tables.

Usage: av1-tabellen.py <folder with the standards' JSON tables> <output folder>
The output is committed; the build never reads the JSON files.
"""
import json
import os
import sys

# (JSON file without "av1-" and ".json", C++ name, element type)
TABELLEN = [
    ("default-partition-w8-cdf", "DefaultPartitionW8Cdf", "std::uint16_t"),
    ("default-partition-w16-cdf", "DefaultPartitionW16Cdf", "std::uint16_t"),
    ("default-partition-w32-cdf", "DefaultPartitionW32Cdf", "std::uint16_t"),
    ("default-partition-w64-cdf", "DefaultPartitionW64Cdf", "std::uint16_t"),
    ("default-partition-w128-cdf", "DefaultPartitionW128Cdf", "std::uint16_t"),
    ("default-intra-frame-y-mode-cdf", "DefaultIntraFrameYModeCdf", "std::uint16_t"),
    ("default-uv-mode-cfl-not-allowed-cdf", "DefaultUvModeCflNotAllowedCdf", "std::uint16_t"),
    ("default-uv-mode-cfl-allowed-cdf", "DefaultUvModeCflAllowedCdf", "std::uint16_t"),
    ("default-angle-delta-cdf", "DefaultAngleDeltaCdf", "std::uint16_t"),
    ("default-intra-tx-type-set1-cdf", "DefaultIntraTxTypeSet1Cdf", "std::uint16_t"),
    ("default-intra-tx-type-set2-cdf", "DefaultIntraTxTypeSet2Cdf", "std::uint16_t"),
    ("default-tx-8x8-cdf", "DefaultTx8x8Cdf", "std::uint16_t"),
    ("default-tx-16x16-cdf", "DefaultTx16x16Cdf", "std::uint16_t"),
    ("default-tx-32x32-cdf", "DefaultTx32x32Cdf", "std::uint16_t"),
    ("default-tx-64x64-cdf", "DefaultTx64x64Cdf", "std::uint16_t"),
    ("default-txfm-split-cdf", "DefaultTxfmSplitCdf", "std::uint16_t"),
    ("default-skip-cdf", "DefaultSkipCdf", "std::uint16_t"),
    ("default-segment-id-cdf", "DefaultSegmentIdCdf", "std::uint16_t"),
    ("default-segment-id-predicted-cdf", "DefaultSegmentIdPredictedCdf", "std::uint16_t"),
    ("default-delta-q-cdf", "DefaultDeltaQCdf", "std::uint16_t"),
    ("default-delta-lf-cdf", "DefaultDeltaLfCdf", "std::uint16_t"),
    ("default-filter-intra-mode-cdf", "DefaultFilterIntraModeCdf", "std::uint16_t"),
    ("default-filter-intra-cdf", "DefaultFilterIntraCdf", "std::uint16_t"),
    ("default-cfl-sign-cdf", "DefaultCflSignCdf", "std::uint16_t"),
    ("default-cfl-alpha-cdf", "DefaultCflAlphaCdf", "std::uint16_t"),
    ("default-intrabc-cdf", "DefaultIntrabcCdf", "std::uint16_t"),
    ("default-use-wiener-cdf", "DefaultUseWienerCdf", "std::uint16_t"),
    ("default-use-sgrproj-cdf", "DefaultUseSgrprojCdf", "std::uint16_t"),
    ("default-restoration-type-cdf", "DefaultRestorationTypeCdf", "std::uint16_t"),
    ("default-txb-skip-cdf", "DefaultTxbSkipCdf", "std::uint16_t"),
    ("default-eob-pt-16-cdf", "DefaultEobPt16Cdf", "std::uint16_t"),
    ("default-eob-pt-32-cdf", "DefaultEobPt32Cdf", "std::uint16_t"),
    ("default-eob-pt-64-cdf", "DefaultEobPt64Cdf", "std::uint16_t"),
    ("default-eob-pt-128-cdf", "DefaultEobPt128Cdf", "std::uint16_t"),
    ("default-eob-pt-256-cdf", "DefaultEobPt256Cdf", "std::uint16_t"),
    ("default-eob-pt-512-cdf", "DefaultEobPt512Cdf", "std::uint16_t"),
    ("default-eob-pt-1024-cdf", "DefaultEobPt1024Cdf", "std::uint16_t"),
    ("default-eob-extra-cdf", "DefaultEobExtraCdf", "std::uint16_t"),
    ("default-coeff-base-eob-cdf", "DefaultCoeffBaseEobCdf", "std::uint16_t"),
    ("default-coeff-base-cdf", "DefaultCoeffBaseCdf", "std::uint16_t"),
    ("default-dc-sign-cdf", "DefaultDcSignCdf", "std::uint16_t"),
    ("default-coeff-br-cdf", "DefaultCoeffBrCdf", "std::uint16_t"),
    ("dc-qlookup", "DcQlookup", "std::int32_t"),
    ("ac-qlookup", "AcQlookup", "std::int32_t"),
    ("subsampled-size", "SubsampledSize", "std::uint8_t"),
    ("max-tx-size-rect", "MaxTxSizeRect", "std::uint8_t"),
    ("max-tx-depth", "MaxTxDepth", "std::uint8_t"),
    ("split-tx-size", "SplitTxSize", "std::uint8_t"),
    ("mode-to-txfm", "ModeToTxfm", "std::uint8_t"),
    ("tx-type-in-set-intra", "TxTypeInSetIntra", "std::uint8_t"),
    ("intra-mode-context", "IntraModeContext", "std::uint8_t"),
    ("filter-intra-mode-to-intra-dir", "FilterIntraModeToIntraDir", "std::uint8_t"),
    ("tx-width-log2", "TxWidthLog2", "std::uint8_t"),
    ("tx-height-log2", "TxHeightLog2", "std::uint8_t"),
    ("sig-ref-diff-offset", "SigRefDiffOffset", "std::int8_t"),
    ("mag-ref-offset-with-tx-class", "MagRefOffsetWithTxClass", "std::int8_t"),
    ("intra-filter-taps", "IntraFilterTaps", "std::int8_t"),
    ("mode-to-angle", "ModeToAngle", "std::uint8_t"),
    ("dr-intra-derivative", "DrIntraDerivative", "std::int16_t"),
    ("cos128-lookup", "Cos128Lookup", "std::int16_t"),
    ("transform-row-shift", "TransformRowShift", "std::uint8_t"),
    ("cdef-directions", "CdefDirections", "std::int8_t"),
    ("cdef-uv-dir", "CdefUvDir", "std::uint8_t"),
]

# Tables the code reads at compile time: defined in the header, with the comment that says why.
KONSTANT = {
    "SigRefDiffOffset": "// The neighbours of the level contexts per class, as constants so the coefficient loops can\n"
                        "// fold them into their addressing.",
    "MagRefOffsetWithTxClass": None,
    "Cos128Lookup": "// The transforms' cosines, as constants so the vector kernels' factors are fixed at compile time.",
}


def form(werte):
    if isinstance(werte, list):
        innen = [form(w) for w in werte]
        assert all(i == innen[0] for i in innen), "ragged table"
        return [len(werte)] + innen[0]
    return []


def typ(element, masse):
    t = element
    for n in reversed(masse):
        t = f"std::array<{t}, {n}>"
    return t


def werte_text(werte):
    if isinstance(werte, list):
        # Two braces per level: one for std::array, one for the array inside it.
        return "{{" + ", ".join(werte_text(w) for w in werte) + "}}"
    return str(werte)


def main():
    quelle, ziel = sys.argv[1], sys.argv[2]
    kopf = [
        "#pragma once",
        "",
        "// Generated by scripts/werkzeuge/av1-tabellen.py from the published tables; do not edit.",
        "",
        "#include <array>",
        "#include <cstdint>",
        "",
        "namespace orvane::bilder::av1::tabellen {",
        "",
    ]
    rumpf = [
        "// Generated by scripts/werkzeuge/av1-tabellen.py from the published tables; do not edit.",
        '#include "bilder/av1/Av1Tabellen.h"',
        "",
        "namespace orvane::bilder::av1::tabellen {",
        "",
    ]
    for datei, name, element in TABELLEN:
        with open(os.path.join(quelle, f"av1-{datei}.json"), encoding="utf-8") as f:
            d = json.load(f)
        werte = d["values"]
        masse = form(werte)
        assert masse == d["shape"], (datei, masse, d["shape"])
        if datei.endswith("-cdf"):
            def pruefe(w):
                if isinstance(w[0], list):
                    for x in w:
                        pruefe(x)
                else:
                    assert w[-1] == 0 and w[-2] == 32768 and w[:-1] == sorted(w[:-1]), datei
            pruefe(werte if isinstance(werte[0], list) else [werte])
        t = typ(element, masse)
        if name in KONSTANT:
            if KONSTANT[name]:
                kopf.append(KONSTANT[name])
            kopf.append(f"inline constexpr {t} {name} = {werte_text(werte)};")
            continue
        kopf.append(f"extern const {t} {name};")
        rumpf.append(f"const {t} {name} = {werte_text(werte)};")
        rumpf.append("")
    with open(os.path.join(quelle, "av1-block-width-height.json"), encoding="utf-8") as f:
        bloecke = json.load(f)["values"]
    assert [b[0] for b in bloecke] == list(range(22))
    kopf.append("extern const std::array<std::array<std::uint8_t, 2>, 22> BlockWidthHeight;")
    rumpf.append("const std::array<std::array<std::uint8_t, 2>, 22> BlockWidthHeight = {{"
                 + ", ".join(f"{{{b[2]}, {b[3]}}}" for b in bloecke) + "}};")
    # The smooth weights by log2(side) - 2, each row padded with zeros to 64 entries.
    with open(os.path.join(quelle, "av1-sm-weights.json"), encoding="utf-8") as f:
        gewichte = json.load(f)["values"]
    zeilen = []
    for seite in (4, 8, 16, 32, 64):
        w = gewichte[str(seite)]
        assert len(w) == seite
        zeilen.append(w + [0] * (64 - seite))
    kopf.append("extern const std::array<std::array<std::uint8_t, 64>, 5> SmWeights;")
    rumpf.append(f"const std::array<std::array<std::uint8_t, 64>, 5> SmWeights = {werte_text(zeilen)};")
    kopf += ["", "}  // namespace orvane::bilder::av1::tabellen", ""]
    rumpf += ["", "}  // namespace orvane::bilder::av1::tabellen", ""]
    with open(os.path.join(ziel, "Av1Tabellen.h"), "w", encoding="utf-8") as f:
        f.write("\n".join(kopf))
    with open(os.path.join(ziel, "Av1Tabellen.cpp"), "w", encoding="utf-8") as f:
        f.write("\n".join(rumpf))


main()
