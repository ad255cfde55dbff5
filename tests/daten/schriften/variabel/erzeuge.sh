#!/bin/sh
# inter-700.txt: Debian's Inter.var.ttf (fonts-inter-variable) instanced by fontTools'
# varLib.instancer (python3-fonttools) at wght=700 slnt=0. Every fifth glyph, one line each:
# glyph index, advance, then "p" and its outline points (x y ...) or "k" and its component
# offsets (x y ...).
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 -m fontTools.varLib.instancer /usr/share/fonts/truetype/inter-vf/Inter.var.ttf wght=700 slnt=0 \
    -o "$tmp/inter-700.ttf" >/dev/null 2>&1
python3 - "$tmp/inter-700.ttf" > inter-700.txt <<'PY'
import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
glyf = font['glyf']
for index, name in enumerate(font.getGlyphOrder()):
    if index % 5:
        continue
    g = glyf[name]
    werte = []
    if g.isComposite():
        art = 'k'
        for c in g.components:
            werte += [c.x, c.y]
    else:
        art = 'p'
        if g.numberOfContours:
            for x, y in g.getCoordinates(glyf)[0]:
                werte += [x, y]
    print(index, font['hmtx'][name][0], art, *werte)
PY

# inter-klein.ttf: the variable font cut down to a few glyphs (fontTools' subsetter keeps fvar,
# gvar and avar), small enough for quick instancing in tests and as a fuzz seed.
python3 -m fontTools.subset /usr/share/fonts/truetype/inter-vf/Inter.var.ttf --text="Aa1Äé" \
    --output-file=inter-klein.ttf --layout-features='' --no-hinting \
    --drop-tables+=GSUB,GPOS,GDEF,DSIG,post

# cff2.otf: a variable font with CFF2 outlines from two masters (cff2.py).
python3 cff2.py cff2.otf
