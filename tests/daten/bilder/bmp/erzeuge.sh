#!/bin/sh
# Makes BMP files with ImageMagick (1, 4, 8, 16, 24 and 32 bits, RLE8, RLE4, OS/2) and writes
# ImageMagick's RGBA next to each (convert … rgba:). Run by hand; the results are committed.
set -eu
cd "$(dirname "$0")"
command -v convert >/dev/null || apt-get install -y -qq imagemagick
rm -f ./*.bmp ./*.rgba
quelle=quelle.miff
convert -size 13x7 gradient:'#ff2040'-'#10f0a0' "$quelle"
convert "$quelle" -type TrueColor bmp3:rgb24.bmp
convert "$quelle" -colors 200 -type Palette bmp3:pal8.bmp
convert "$quelle" -colors 12 -type Palette bmp3:pal4.bmp
convert "$quelle" -monochrome bmp3:pal1.bmp
convert "$quelle" -colors 60 -type Palette -compress RLE bmp3:rle8.bmp
convert "$quelle" -colors 14 -type Palette -compress RLE bmp3:rle4.bmp
convert "$quelle" -define bmp:subtype=RGB565 bmp:rgb565.bmp
convert "$quelle" -alpha set -channel A -fx 'i/w' +channel -define bmp:format=bmp4 bmp:rgba32.bmp
convert "$quelle" -colors 100 -type Palette bmp2:os2.bmp
for f in *.bmp; do convert "$f" -depth 8 "rgba:${f%.bmp}.rgba"; done
rm -f "$quelle"
