#!/bin/sh
# colr0.ttf, colr1.ttf, sbix.ttf: small colour fonts built by farbschriften.py (python3-fonttools).
set -eu
cd "$(dirname "$0")"
python3 farbschriften.py .
# The fuzz seed with CBLC/CBDT strikes: Debian's Noto Color Emoji (fonts-noto-color-emoji) cut
# down to U+1F600 by fontTools' subsetter.
python3 -m fontTools.subset /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf --unicodes=U+1F600 \
    --output-file=../../../../fuzz/korpus/FarbschriftFuzz/cbdt-emoji.ttf --no-hinting --drop-tables+=GSUB,GPOS,GDEF
cp colr0.ttf colr1.ttf sbix.ttf ../../../../fuzz/korpus/FarbschriftFuzz/
