#!/bin/sh
# Makes the PNG fixtures with ImageMagick (every colour type, depth and Adam7) and writes the
# reference decoder's RGBA next to each as PAM (pngtopam -alphapam). Run by hand; the results
# are committed so that the tests need no tool.
set -eu
cd "$(dirname "$0")"
command -v convert >/dev/null && command -v pngtopam >/dev/null || apt-get install -y -qq imagemagick netpbm
rm -f ./*.png ./*.pam
quelle=quelle.miff
convert -size 13x11 gradient:'#ff2040'-'#1080f0' \( -size 13x11 gradient:'#ffffff'-'#000000' -rotate 90 \) \
    -compose CopyOpacity -composite -depth 16 "$quelle"
mache() {
    name=$1
    shift
    for il in none PNG; do
        ziel="$name-$il.png"
        convert "$quelle" "$@" -interlace "$il" "$ziel"
        pngtopam -alphapam "$ziel" > "${ziel%.png}.pam"
    done
}
for d in 1 2 4 8 16; do mache grau$d -alpha off -colorspace Gray -define png:color-type=0 -define png:bit-depth=$d; done
for d in 8 16; do mache rgb$d -alpha off -define png:color-type=2 -define png:bit-depth=$d; done
for d in 4 8; do mache index$d -alpha off -colors $((1 << d)) -define png:color-type=3 -define png:bit-depth=$d; done
# ImageMagick writes no palette below 4 bits; pnmtopng picks the smallest depth for the colours.
for d in 1 2; do
    convert "$quelle" -alpha off -colors $((1 << d)) -depth 8 ppm:index.ppm
    pnmtopng index.ppm > index$d-none.png
    pnmtopng -interlace index.ppm > index$d-PNG.png
    for il in none PNG; do pngtopam -alphapam index$d-$il.png > index$d-$il.pam; done
    rm -f index.ppm
done
for d in 8 16; do mache grau_alpha$d -colorspace Gray -define png:color-type=4 -define png:bit-depth=$d; done
for d in 8 16; do mache rgba$d -define png:color-type=6 -define png:bit-depth=$d; done
mache index_trns8 -colors 16 -define png:color-type=3 -define png:bit-depth=8
rm -f "$quelle"
