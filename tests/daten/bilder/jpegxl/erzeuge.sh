#!/bin/sh
# Makes the JPEG XL fixtures with the Debian encoder (cjxl, lossless, no patches) from PNG, GIF and
# APNG sources drawn with ImageMagick, and writes beside each file the reference decoder's output
# (djxl as PNG, where it can write one), the header lines of jxlinfo and, for the profile fixture, the ICC profile djxl
# reports. Run by hand; the results are committed so that the tests need no tool.
set -eu
cd "$(dirname "$0")"
for werkzeug in cjxl djxl jxlinfo convert apngasm; do
    command -v "$werkzeug" >/dev/null || { echo "erzeuge.sh: $werkzeug fehlt (scripts/setup)" >&2; exit 1; }
done
rm -f ./*.jxl ./*.png ./*.txt ./*.icc ./*.gif ./*.pam
quelle() {
    convert -size "$1" gradient:'#ff2040'-'#1080f0' \( -size "$1" gradient:'#ffffff'-'#101010' -rotate 90 \) \
        -compose CopyOpacity -composite -depth 16 "$2"
}
quelle 37x23 q-klein.png
quelle 300x21 q-breit.png
mache() {
    name=$1
    shift
    cjxl -d 0 --patches=0 "$@" "quelle-$name.png" "$name.jxl" >/dev/null 2>&1
    # djxl writes no PNG whose alpha depth differs from the colour depth; the source is the
    # reference for those.
    djxl "$name.jxl" "$name-djxl.png" >/dev/null 2>&1 || rm -f "$name-djxl.png"
    jxlinfo "$name.jxl" > "$name-jxlinfo.txt"
}
convert q-klein.png -alpha off -colorspace Gray -depth 8 -define png:color-type=0 quelle-grau8.png
convert q-klein.png -alpha off -colorspace Gray -depth 16 -define png:color-type=0 quelle-grau16.png
convert q-klein.png -alpha off -depth 8 -define png:color-type=2 quelle-rgb8.png
convert q-klein.png -alpha off -depth 16 -define png:color-type=2 quelle-rgb16.png
convert q-klein.png -depth 8 -define png:color-type=6 quelle-rgba8.png
convert q-breit.png -depth 16 -define png:color-type=6 quelle-rgba16.png
mache grau8 -e 3
mache grau16 -e 7
mache rgb8 -e 1
mache rgb16 -e 9
mache rgba8 -e 5
mache rgba16 -e 2
for e in 4 6 8; do
    cp quelle-rgb8.png "quelle-rgb8-e$e.png"
    mache "rgb8-e$e" -e "$e"
    rm -f "quelle-rgb8-e$e.png"
done
cp quelle-rgba8.png quelle-behaelter.png
mache behaelter --container=1
rm -f quelle-behaelter.png
convert q-klein.png -alpha off -profile /usr/share/color/icc/compatibleWithAdobeRGB1998.icc -depth 8 quelle-icc.png
mache icc -e 7
djxl icc.jxl icc-djxl.png --icc_out=icc-djxl.icc >/dev/null 2>&1
convert q-klein.png -alpha off -profile /usr/share/color/icc/sRGB.icc -depth 8 quelle-icc-srgb.png
mache icc-srgb -e 9
djxl icc-srgb.jxl icc-srgb-djxl.png --icc_out=icc-srgb-djxl.icc >/dev/null 2>&1
# Animations: three frames of different colour and timing.
convert -size 19x13 -delay 10 xc:'#ff0000' -delay 20 xc:'#00ff00' -delay 30 xc:'#0000ff' -loop 0 quelle-gif.gif
cjxl -d 0 --patches=0 quelle-gif.gif gif.jxl >/dev/null 2>&1
djxl gif.jxl gif-djxl.png >/dev/null 2>&1
jxlinfo gif.jxl > gif-jxlinfo.txt
convert -size 19x13 xc:'#ff8000' a1.png
convert -size 19x13 xc:'#0080ff80' a2.png
apngasm quelle-apng.png a1.png 1 10 a2.png 1 10 >/dev/null
rm -f a1.png a2.png
mache apng
rm -f q-klein.png q-breit.png
# The sources as PAM, the reference samples of the lossless tests (16-bit PAM is big-endian).
for q in quelle-*.png; do convert "$q" "${q%.png}.pam"; done
