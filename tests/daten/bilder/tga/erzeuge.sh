#!/bin/sh
# Makes TGA files with ImageMagick (colour-mapped, true colour, grey, RLE, alpha) and writes
# netpbm's reading of each next to it as PAM (tgatoppm, with its alpha output where there is
# one). ImageMagick reads its own files upside down, so it is no reference here. Run by hand;
# the results are committed.
set -eu
cd "$(dirname "$0")"
command -v convert >/dev/null && command -v tgatoppm >/dev/null || apt-get install -y -qq imagemagick netpbm
rm -f ./*.tga ./*.rgba ./*.pam
quelle=quelle.miff
convert -size 11x6 gradient:'#ff2040'-'#1080f0' "$quelle"
convert "$quelle" -type TrueColor -compress None rgb24.tga
convert "$quelle" -type TrueColor -compress RLE rgb24_rle.tga
convert "$quelle" -alpha set -channel A -fx 'j/h' +channel -compress RLE rgba32_rle.tga
convert "$quelle" -colorspace Gray -compress None grau.tga
convert "$quelle" -colors 30 -type Palette -compress None palette.tga
convert "$quelle" -colors 30 -type Palette -compress RLE palette_rle.tga
for f in *.tga; do
    tgatoppm "$f" > farbe.ppm
    case "$f" in
    rgba*)
        tgatoppm --alphaout=alpha.pgm "$f" > /dev/null
        pamstack farbe.ppm alpha.pgm > "${f%.tga}.pam" 2>/dev/null ;;
    *) pamtopam < farbe.ppm > "${f%.tga}.pam" ;;
    esac
done
rm -f farbe.ppm alpha.pgm
rm -f "$quelle"
