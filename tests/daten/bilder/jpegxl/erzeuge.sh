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
# Lossy fixtures: VarDCT and lossy modular files of a photo-like plasma (sRGB, no gAMA chunk, so the
# header keeps the sRGB curve) and of a screen-like drawing, each with djxl's 8-bit output beside.
convert -seed 7 -size 72x56 plasma:red-blue -blur 0x1 -depth 8 -define png:exclude-chunks=gAMA,cHRM,sRGB q-foto.png
convert -seed 3 -size 300x270 plasma:orange-teal -blur 0x1.5 -depth 8 -define png:exclude-chunks=gAMA,cHRM,sRGB q-gross.png
convert -size 160x96 xc:white -fill black -font DejaVu-Sans -pointsize 14 \
    -draw "text 4,16 'Steuerhof Steuerhof'" -draw "text 4,40 'Steuerhof Steuerhof'" \
    -draw "text 4,64 'Steuerhof Steuerhof'" -draw "text 4,88 'Steuerhof Steuerhof'" \
    -depth 8 -define png:exclude-chunks=gAMA,cHRM,sRGB q-schirm.png
verlust() {
    name=$1
    quelle=$2
    shift 2
    cjxl "$@" "$quelle" "$name.jxl" >/dev/null 2>&1
    djxl "$name.jxl" "$name-djxl.png" --bits_per_sample=8 >/dev/null 2>&1
    jxlinfo "$name.jxl" > "$name-jxlinfo.txt"
}
verlust vd-d1 q-foto.png -d 1
verlust vd-d25-e3 q-foto.png -d 2.5 -e 3
verlust vd-d25-e5 q-foto.png -d 2.5 -e 5
verlust vd-d25-e9 q-foto.png -d 2.5 -e 9
verlust vd-d5 q-foto.png -d 5
verlust vd-gross q-gross.png -d 1
verlust vd-gamma quelle-rgb8.png -d 1
verlust vd-progressiv q-gross.png -d 1 -p
verlust vd-lfrahmen q-gross.png -d 1 --progressive_dc=1
# This cjxl refuses every --resampling value; at distance 20 it resamples by 2 itself (also the alpha).
verlust vd-hochrechnung q-foto.png -d 20
verlust vd-rauschen q-foto.png -d 1 --photon_noise=ISO3200
verlust vd-flicken q-schirm.png -d 1 --patches=1
verlust ml-d1 q-foto.png -m 1 -d 1
convert q-foto.png -colorspace Gray -depth 8 -define png:color-type=0 q-grau.png
verlust vd-grau q-grau.png -d 1
convert q-foto.png \( -size 72x56 gradient:white-black -rotate 90 \) -compose CopyOpacity -composite -depth 8 q-alpha.png
verlust vd-alpha q-alpha.png -d 1
verlust vd-alpha-hoch q-alpha.png -d 20
convert q-gross.png -quality 85 -sampling-factor 2x2 q-jpeg420.jpg
verlust vd-jpeg420 q-jpeg420.jpg
convert q-foto.png -quality 90 -sampling-factor 1x1 q-jpeg444.jpg
verlust vd-jpeg444 q-jpeg444.jpg
convert q-foto.png -profile /usr/share/color/icc/compatibleWithAdobeRGB1998.icc -depth 8 q-icc.png
verlust vd-icc q-icc.png -d 1
# djxl writes this XYB file as linear sRGB (its PNG says so); ImageMagick's colour management
# converts that into the embedded profile as the reference of the ICC path.
convert vd-icc-djxl.png -profile /usr/share/color/icc/compatibleWithAdobeRGB1998.icc -depth 8 \
    -define png:exclude-chunks=iCCP,cICP vd-icc-profil.png
rm -f q-foto.png q-gross.png q-schirm.png q-grau.png q-alpha.png q-jpeg420.jpg q-jpeg444.jpg q-icc.png
# The sources as PAM, the reference samples of the lossless tests (16-bit PAM is big-endian).
for q in quelle-*.png; do convert "$q" "${q%.png}.pam"; done
