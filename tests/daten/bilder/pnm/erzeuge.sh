#!/bin/sh
# Makes netpbm files P1 to P6 with netpbm's tools (plain and raw, 8 and 16 bits) and writes
# ImageMagick's RGBA next to each (convert … rgba:). Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
command -v pnmtoplainpnm >/dev/null && command -v convert >/dev/null || apt-get install -y -qq netpbm imagemagick
rm -f ./*.pbm ./*.pgm ./*.ppm ./*.rgba
convert -size 19x5 gradient:'#ff2040'-'#1080f0' -depth 8 ppm:farbe.ppm
ppmtopgm farbe.ppm > grau.pgm
pgmtopbm grau.pgm > bitmap.pbm
pnmtoplainpnm farbe.ppm > farbe_text.ppm
pnmtoplainpnm grau.pgm > grau_text.pgm
pnmtoplainpnm bitmap.pbm > bitmap_text.pbm
pamdepth 65535 farbe.ppm > farbe16.ppm
pamdepth 1000 grau.pgm | pnmtoplainpnm > grau1000_text.pgm
for f in *.pbm *.pgm *.ppm; do convert "$f" -depth 8 "rgba:${f%.*}.rgba"; done
